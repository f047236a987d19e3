/*
 * A fixed-size modal window for editing keyword text in a plain-text memo, with an apply and a
 * cancel button. ShowEx loads the given text with every line break turned into LF and runs the
 * window through the dialog seam. After mrOk the caller reads Text, which returns the memo's raw
 * text with each line ending turned into CR LF. The global fmImageTagEdit and the engine's
 * Data->KeywordEditor point at the instance, and the destructor clears each one only while it
 * still points at this window.
 */
#include "ui/dialogs/ImageTagEdit.h"

#include "engine/Data.h"
#include "platform/base/DialogSeam.h"
#include "platform/widgets/DialogShape.h"
#include "ui/main/MainCenter.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextDocument>

TfmImageTagEdit* fmImageTagEdit = nullptr;

TfmImageTagEdit::TfmImageTagEdit(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("fmImageTagEdit"));
    ShapeFixedDialog(*this, QStringLiteral("Schlüsselworte"), {257, 132});

    TagMemo = new QPlainTextEdit(this);
    TagMemo->setObjectName(QStringLiteral("TagMemo"));
    TagMemo->setAccessibleName(QStringLiteral("Schlüsselworte"));
    TagMemo->setGeometry(0, 0, 257, 95);
    TagMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    TagMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TagMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves the focus on to the buttons instead of inserting a tab character, so no keyword
    // gets a tab typed from the keyboard.
    TagMemo->setTabChangesFocus(true);

    btnClose = new QPushButton(QStringLiteral("Übernehmen"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setToolTip(QStringLiteral("Übernehmen und schließen"));
    btnClose->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnClose->setGeometry(8, 101, 110, 25);
    btnClose->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Abbrechen"));
    btnCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    btnCancel->setGeometry(139, 101, 110, 25);
    btnCancel->setAutoDefault(false);

    // Enter starts a new line in the memo; Esc rejects, which the dialog seam reports as mrCancel.
    connect(btnClose, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    fmImageTagEdit = this;
}

TfmImageTagEdit::~TfmImageTagEdit()
{
    if (fmImageTagEdit == this)
        fmImageTagEdit = nullptr;
    if (Data && Data->KeywordEditor == this)
        Data->KeywordEditor = nullptr;
}

int TfmImageTagEdit::ShowEx(const QString& aTags)
{
    // Example: "a\r\nb\rc" becomes "a\nb\nc"; CR LF comes first in the alternation, so it is
    // replaced as one break and not as two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    TagMemo->setPlainText(QString(aTags).replace(lineBreak, QStringLiteral("\n")));
    return Dialogs().ShowModal(*this);
}

QString TfmImageTagEdit::Text() const
{
    // The document's own text, not toPlainText(), which turns no-break spaces into plain
    // ones: the keywords come back as they were typed or handed in.
    QString text = TagMemo->document()->toRawText();
    // The raw text marks block breaks with U+2029 and soft breaks with U+2028; both become LF
    // here, so the lines "Titel" and "Berg" come back as "Titel\r\nBerg".
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TfmImageTagEdit::showEvent(QShowEvent* event)
{
    CenterOverMainWindow(*this);
    // The memo takes the focus on every show, so typing goes straight into the keywords and not to
    // a button.
    TagMemo->setFocus();
    QDialog::showEvent(event);
}
