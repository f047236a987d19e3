/*
 * Checks the dialog seam reached through Dialogs() and the error guards built on it. With no seam
 * installed, the fallback refuses or cancels every question and leaves the caller's value
 * untouched. A ScriptedDialogs object takes over the seam while it lives, answers from its queues
 * in order, records the kind and text of each call, and hands the previous seam back when
 * destroyed. RunGuarded and Guarded catch what a handler throws, show it as an error through the
 * seam, and let the event loop carry on.
 */
#include "platform/base/DialogSeam.h"
#include "platform/base/Error.h"
#include "platform/base/ErrorBox.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(Dialogs, WithoutASeamEveryQuestionIsAnsweredCarefully)
{
    // No ScriptedDialogs is alive here, so this is the fallback seam; Confirm answers mrNo even
    // though true is passed as the second argument.
    DialogSeam& fallback = Dialogs();
    QString value = QStringLiteral("proposal");
    EXPECT_EQ(fallback.Confirm(QStringLiteral("Löschen?"), true), mrNo);
    EXPECT_FALSE(fallback.InputQuery(QStringLiteral("c"), QStringLiteral("p"), value));
    // A refused InputQuery must not write, so the proposal survives.
    EXPECT_EQ(value, QStringLiteral("proposal"));
    EXPECT_FALSE(fallback.OpenFile({}, value));
    EXPECT_FALSE(fallback.PrinterSetup());
    QDialog window;
    EXPECT_EQ(fallback.ShowModal(window), mrCancel);
}

TEST(Dialogs, ScriptedSeamRecordsAndAnswersInOrder)
{
    // Kept so the check at the end can prove the scripted seam restores the previous one on
    // destruction.
    DialogSeam* const before = &Dialogs();
    {
        ScriptedDialogs dialogs;
        EXPECT_EQ(&Dialogs(), &dialogs);
        dialogs.ConfirmAnswers = {mrYes};
        // A string accepts and writes it into the value; nullopt refuses, so the second query
        // returns false and v keeps "Neu" from the first.
        dialogs.InputAnswers = {QStringLiteral("Neu"), std::nullopt};
        // Modal answers are callables that look at the dialog itself; objectName "fm" yields mrOk,
        // any other name mrNo.
        dialogs.ModalAnswers = {
            [](QDialog& w) { return w.objectName() == QLatin1String("fm") ? int(mrOk) : int(mrNo); }};

        ShowMessage(QStringLiteral("Hallo"));
        EXPECT_EQ(Dialogs().Confirm(QStringLiteral("Sicher?"), false), mrYes);
        QString v = QStringLiteral("alt");
        EXPECT_TRUE(Dialogs().InputQuery(QStringLiteral("Profil"), QStringLiteral("Name"), v));
        EXPECT_EQ(v, QStringLiteral("Neu"));
        EXPECT_FALSE(Dialogs().InputQuery(QStringLiteral("Profil"), QStringLiteral("Name"), v));
        EXPECT_EQ(v, QStringLiteral("Neu"));
        QDialog w;
        w.setObjectName(QStringLiteral("fm"));
        EXPECT_EQ(Dialogs().ShowModal(w), mrOk);

        // Every call is logged in order, including ShowMessage, which takes no answer from any
        // queue.
        EXPECT_EQ(dialogs.Kinds(),
                  (QStringList{QStringLiteral("ShowMessage"), QStringLiteral("Confirm"), QStringLiteral("InputQuery"),
                               QStringLiteral("InputQuery"), QStringLiteral("ShowModal")}));
        EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("Hallo")});
        EXPECT_EQ(dialogs.Questions, QStringList{QStringLiteral("Sicher?")});
    }
    // The scripted seam's destructor put the earlier seam back.
    EXPECT_EQ(&Dialogs(), before);
}

TEST(ErrorBox, ErrorsOfAHandlerAreShownAndGoNoFurther)
{
    struct Case
    {
        std::function<void()> handler;
        const char* shown;
    };
    // Each case pairs a handler with the text expected in Errors, where nullptr means the handler
    // does not throw. An Error shows its own message, a std::exception its what(), and anything
    // else a fixed text.
    const Case cases[] = {
        {[] { throw Error(QStringLiteral("Can not save this profile settings!")); },
         "Can not save this profile settings!"},
        {[] { throw std::runtime_error("Stream read error"); }, "Stream read error"},
        {[] { throw 42; }, "Unbekannter Fehler."},
        {[] {}, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh seam per case, so Errors holds only this case's message.
        ScriptedDialogs dialogs;
        // RunGuarded returns true only when the handler finishes without throwing.
        EXPECT_EQ(RunGuarded(c.handler), c.shown == nullptr);
        EXPECT_EQ(dialogs.Errors, c.shown ? QStringList{QString::fromUtf8(c.shown)} : QStringList());
    }
}

TEST(ErrorBox, AnErrorInASignalHandlerLeavesTheLoopRunning)
{
    ScriptedDialogs dialogs;
    int cleanedUp = 0;
    int ranAfter = 0;
    QTimer first;
    first.setSingleShot(true);
    QObject::connect(&first, &QTimer::timeout, &first, Guarded([&] {
        // Its destructor counts unwinding, so cleanedUp of 1 shows the throw left the lambda
        // through normal stack unwinding, exactly once.
        struct CleanUp
        {
            int& n;
            ~CleanUp() { ++n; }
        } cleanUp{cleanedUp};
        throw Error(QStringLiteral("Fehler im Timer"));
    }));
    // A handler that takes the signal's argument.
    QObject source;
    // Guarded forwards the signal's argument, so "abc" makes ranAfter 3.
    QObject::connect(&source, &QObject::objectNameChanged, &source, Guarded([&](const QString& name) {
        ranAfter = name.size();
        // Reached only if the loop survived the first handler's exception; exit(0) becomes exec's
        // result.
        QCoreApplication::exit(0);
    }));
    // Started before the single-shot that renames source, so the throwing handler runs first.
    first.start(0);
    QTimer::singleShot(0, &source, [&] { source.setObjectName(QStringLiteral("abc")); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(dialogs.Errors, QStringList{QStringLiteral("Fehler im Timer")});
    EXPECT_EQ(cleanedUp, 1);
    EXPECT_EQ(ranAfter, 3);
}

} // namespace
