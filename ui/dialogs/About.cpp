/*
 * Builds the about box in code as a fixed-size white dialog: the program name in a larger bold
 * label, a read-only memo of the maker's contact lines, an underlined web address that acts as a
 * link, and buttons to look for updates and to close. A left click on the address is caught by the
 * dialog's own event filter. Both link actions go through guarded wrappers and open a web address.
 * The global fmAbout points at the latest constructed box until that box is destroyed.
 */
#include "ui/dialogs/About.h"

#include "engine/Maker.h"
#include "platform/base/ErrorBox.h"
#include "platform/base/ModalResult.h"
#include "platform/system/Folders.h"
#include "platform/widgets/DialogShape.h"
#include "ui/main/MainCenter.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

TfmAbout* fmAbout = nullptr;

TfmAbout::TfmAbout(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("fmAbout"));
    // Fixes the size at 561 x 337; every child below is placed at absolute coordinates inside it.
    ShapeFixedDialog(*this, QStringLiteral("Über Kadrello"), {561, 337});
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    cxLabel3 = new QLabel(QStringLiteral("Biometrische Kadrello Professionell"), this);
    cxLabel3->setObjectName(QStringLiteral("cxLabel3"));
    QFont bold = font();
    bold.setBold(true);
    // Example: a 9-point base font becomes 13.5 points.
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    cxLabel3->setFont(bold);
    cxLabel3->setGeometry(16, 16, 529, 28);

    cxMemo1 = new QPlainTextEdit(this);
    cxMemo1->setObjectName(QStringLiteral("cxMemo1"));
    cxMemo1->setAccessibleName(QStringLiteral("Kontakt"));
    cxMemo1->setReadOnly(true);
    cxMemo1->setPlainText(
        QStringList{MakerName, MakerStreet, MakerCity, QString(), MakerPhone}.join(QLatin1Char('\n')));
    cxMemo1->setGeometry(16, 56, 529, 170);

    cxLabel1 = new QLabel(MakerWebAddress, this);
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    // A screen reader announces the address itself, as the eye reads it.
    cxLabel1->setAccessibleName(MakerWebAddress);
    cxLabel1->setAccessibleDescription(QStringLiteral("Webseite"));
    QFont link = font();
    link.setBold(true);
    link.setUnderline(true);
    cxLabel1->setFont(link);
    cxLabel1->setCursor(Qt::PointingHandCursor);
    cxLabel1->setGeometry(16, 238, 529, 20);
    // QLabel has no click signal, so its mouse events go through this dialog's eventFilter.
    cxLabel1->installEventFilter(this);

    btnUpdate = new QPushButton(QStringLiteral("Nach Updates suchen"), this);
    btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    btnUpdate->setGeometry(16, 296, 160, 25);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setGeometry(465, 296, 80, 25);

    // The update button's handler runs through Guarded, as the label's does through RunGuarded.
    connect(btnUpdate, &QPushButton::clicked, this, Guarded([this] { btnUpdateClick(btnUpdate); }));
    // "OK" closes with mrCancel, as Esc does.
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Holds the latest constructed box; the destructor clears it only while it still points here,
    // so destroying an older box keeps a newer one's pointer.
    fmAbout = this;
}

TfmAbout::~TfmAbout()
{
    if (fmAbout == this)
        fmAbout = nullptr;
}

bool TfmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release counts; returning true consumes it, so the label itself never
    // handles that event.
    if (watched == cxLabel1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        RunGuarded([this] { cxLabel1Click(cxLabel1); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmAbout::showEvent(QShowEvent* event)
{
    // Centred each time it is shown, before the base class handles the event.
    CenterOverMainWindow(*this);
    QDialog::showEvent(event);
}

// When no browser takes the address, nothing is reported.
void TfmAbout::cxLabel1Click(QObject* /*Sender*/) { OpenWebAddress(MakerWebAddress); }

// Looks for updates only by opening the download address.
void TfmAbout::btnUpdateClick(QObject* /*Sender*/) { OpenWebAddress(MakerDownloadAddress); }
