/*
 * The template palette is a frameless modal dialog with the template list, two turn buttons and
 * Ok. Each non-spontaneous showing selects the default template from the settings and may turn the
 * photo through OnRotateImage. When an item is selected, it also starts a 500 ms single-shot timer
 * that clicks Ok. Every close goes through done, which asks FormCloseQuery and refuses while a
 * non-empty list has no selection. reject refuses outright unless the list is empty.
 */
#include "ui/main/SchabloneFm.h"

#include "platform/base/ErrorBox.h"
#include "platform/base/ImageList.h"
#include "platform/base/ModalResult.h"
#include "platform/widgets/DialogShape.h"
#include "platform/widgets/ListBox.h"
#include "ui/main/MainCenter.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char* const TagProperty = "Tag";

QPushButton* RotateButton(const char* name, int tag, const QString& hint, const QString& icon)
{
    auto* button = new QPushButton;
    button->setObjectName(QLatin1String(name));
    // RotateClick reads this tag: 1 sends a turn of 90, 2 a turn of -90, and any other value does
    // nothing.
    button->setProperty(TagProperty, tag);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setIcon(QIcon(ImageList::RenderSvg(icon, QSize(16, 16))));
    // Without focus and without auto-default, the turn buttons never become the button that Enter
    // presses.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setFixedSize(41, 25);
    return button;
}

} // namespace

// Builds the palette's settings from the settings window through SchabloneSettings::From and
// delegates to the other constructor.
TSchabloneFm::TSchabloneFm(QWidget* owner, const TEinstellungenFm& settings)
    : TSchabloneFm(owner, SchabloneSettings::From(settings))
{ }

TSchabloneFm::TSchabloneFm(QWidget* owner, SchabloneSettings settings) : QDialog(owner), settings(std::move(settings))
{
    setObjectName(QStringLiteral("SchabloneFm"));
    setWindowTitle(QStringLiteral("Schablonen"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(272, 263);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(7, 7, 7, 7);
    lbSchablonen = new ListBox;
    lbSchablonen->setObjectName(QStringLiteral("lbSchablonen"));
    lbSchablonen->setAccessibleName(QStringLiteral("Schablonen"));
    // The light scheme in every state.
    lbSchablonen->setStyleSheet(
        QStringLiteral("QListWidget { background: white; color: black; } QListWidget::item { height: 13px; }"));
    panelLayout->addWidget(lbSchablonen);
    layout->addWidget(panel, 1);

    auto* buttonRow = new QWidget;
    buttonRow->setObjectName(QStringLiteral("ButtonRow"));
    buttonRow->setFixedHeight(41);
    btnRotateLeft = RotateButton("btnRotateLeft", 1, QStringLiteral("Nach Links drehen"),
                                 QStringLiteral(":/icons/14-rotate-left.svg"));
    btnRotateRight = RotateButton("btnRotateRight", 2, QStringLiteral("Nach rechts drehen"),
                                  QStringLiteral(":/icons/15-rotate-right.svg"));
    btnOk = new QPushButton(QStringLiteral("Ok"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setToolTip(QStringLiteral("Schablone übernehmen"));
    btnOk->setFixedSize(75, 25);
    // The buttons are parented to the row directly and placed at fixed positions rather than laid
    // out.
    btnRotateLeft->setParent(buttonRow);
    btnRotateRight->setParent(buttonRow);
    btnOk->setParent(buttonRow);
    btnRotateLeft->move(8, 6);
    btnRotateRight->move(55, 6);
    btnOk->move(184, 6);
    layout->addWidget(buttonRow);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // If the user does nothing within 500 ms, the timeout clicks Ok with the current pick; an
    // earlier Ok or double-click ends the palette sooner.
    Timer->setInterval(500);
    Timer->setSingleShot(true);

    connect(btnRotateLeft, &QPushButton::clicked, this, Guarded([this] { RotateClick(btnRotateLeft); }));
    connect(btnRotateRight, &QPushButton::clicked, this, Guarded([this] { RotateClick(btnRotateRight); }));
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(lbSchablonen, &ListBox::DblClick, this, [this] { lbSchablonenDblClick(lbSchablonen); });
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(Timer); });
    NoDefaultButton(*this);
}

void TSchabloneFm::showEvent(QShowEvent* event)
{
    // Restoring the minimised main window shows the palette again (a spontaneous show)
    // within the same showing: the user's pick, the timer and the photo's turn stay.
    const bool opening = !event->spontaneous();
    if (opening)
        CenterOverMainWindow(*this);
    QDialog::showEvent(event);
    if (opening)
        RunGuarded([this] { FormShow(this); });
}

void TSchabloneFm::FormShow(QObject* /*Sender*/)
{
    // The default template; an index the list does not hold selects nothing.
    const int index = settings.SchabloneIndex();
    // Example: an index of 3 with three items is out of range, so -1 is set and nothing is
    // selected.
    lbSchablonen->setCurrentRow(index >= 0 && index < lbSchablonen->count() ? index : -1);
    // With both settings ticked, a turn of 90 is sent and then one of -90.
    if (settings.ImgRotateLeft())
        RotateClick(btnRotateLeft);
    if (settings.ImgRotateRight())
        RotateClick(btnRotateRight);
    if (lbSchablonen->ItemIndex() >= 0)
        Timer->start();
}

void TSchabloneFm::RotateClick(QObject* Sender)
{
    if (!OnRotateImage || Sender == nullptr)
        return;
    switch (Sender->property(TagProperty).toInt()) {
    case 1: OnRotateImage(this, 90); break;
    case 2: OnRotateImage(this, -90); break;
    default: break;
    }
}

void TSchabloneFm::TimerTimer(QObject* /*Sender*/)
{
    // Once per opening.
    Timer->stop();
    // The click goes through done, so the timed close is refused in the same way as a manual Ok
    // when no item is selected.
    btnOk->click();
}

void TSchabloneFm::lbSchablonenDblClick(QObject* /*Sender*/) { done(mrOk); }

void TSchabloneFm::FormCloseQuery(QObject* /*Sender*/, bool& CanClose)
{
    // An empty list has nothing to choose: leaving without a template must stay possible.
    CanClose = lbSchablonen->count() == 0 || lbSchablonen->ItemIndex() >= 0;
}

void TSchabloneFm::reject()
{
    // Esc and closing the window choose no template, which would leave the photo without
    // one; only an empty list, which has nothing to choose, lets the palette go that way.
    if (lbSchablonen->count() == 0)
        QDialog::reject();
}

void TSchabloneFm::done(int result)
{
    // QDialog::reject also ends here through the virtual done, and in that case the list is empty,
    // so the check passes.
    bool canClose = true;
    FormCloseQuery(this, canClose);
    if (!canClose)
        return;
    // The timer is stopped only when the dialog really closes, so a refused Ok leaves a pending
    // timed click in place.
    Timer->stop();
    QDialog::done(result);
}
