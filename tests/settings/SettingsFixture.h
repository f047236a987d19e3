/*
 * Sets up each settings-window test with a temporary XDG home, a scripted dialog seam, a fake
 * engine whose profile lists live in that home's data folder, and a window built on that engine.
 * The members are declared in the order they depend on each other: home and dialogs come before
 * dataDir, engine and fm. That way the environment and the seam are in place before the window is
 * built, and fm is destroyed first. Show queues one modal answer that runs the test's work and
 * cancels, then calls ShowEx.
 */
#pragma once

#include "engine/ISettingsEngine.h"
#include "engine/Profiles.h"
#include "platform/base/IniFile.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"
#include "ui/settings/EinstellungenFm.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// The engine as the settings window uses it, with real profile lists in a private data folder.
struct FakeEngine : ISettingsEngine
{
    // TProfiles is given the fixture's data folder, so profile lists are kept inside the temporary
    // home.
    explicit FakeEngine(const QString& dir) : profiles(dir) { }
    int GetFramesize() const override { return gap; }
    void SetFramesize(int framesize) override { gap = framesize; }
    void GetSchablonenList(QStringList& list) override { list += templates; }
    TProfiles& Profiles() override { return profiles; }

    // Frame size the window reads and writes back; it stays 25 until a test or the window changes
    // it.
    int gap = 25;
    // GetSchablonenList appends these rather than replacing, so entries already in the caller's
    // list stay.
    QStringList templates{QStringLiteral("Biometrisch"), QStringLiteral("Kinder")};
    TProfiles profiles;
};

// Records the proposals the window hands to the input query and the folder browser.
struct RecordingDialogs : ScriptedDialogs
{
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override
    {
        // Records the proposal before the scripted answer can overwrite `value`.
        Proposals << value;
        return ScriptedDialogs::InputQuery(caption, prompt, value);
    }
    bool BrowseFolder(const QString& caption, QString& folder) override
    {
        // Records the starting folder before the scripted answer can overwrite it.
        BrowseStarts << folder;
        return ScriptedDialogs::BrowseFolder(caption, folder);
    }
    QStringList Proposals;
    QStringList BrowseStarts;
};

class SettingsTest : public ::testing::Test
{
protected:
    SettingsTest()
    {
        // Creates the data folder before the window is built, so profile list files have somewhere
        // to go.
        QDir().mkpath(dataDir);
        fm = MakeWindow();
    }

    std::unique_ptr<TEinstellungenFm> MakeWindow()
    {
        auto window = std::make_unique<TEinstellungenFm>(nullptr, engine);
        // Every AnzahlChangeEvent is kept in order, with its sender and index, for tests to check.
        window->AnzahlChangeEvent = [this](QObject* sender, int index) { events.emplace_back(sender, index); };
        return window;
    }

    QString ProfileFile(const QString& name) const
    {
        // Reads the Profilename entry stored for `name` in the profile list file, with an empty
        // default.
        const QString file =
            IniFile(engine.profiles.ProfileListFile()).ReadString(name, QStringLiteral("Profilename"), QString());
        // An empty or absent entry gives an empty path rather than dataDir plus a slash; for
        // example, entry "prof1.ini" gives dataDir + "/prof1.ini".
        return file.isEmpty() ? QString() : dataDir + u'/' + file;
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        // A missing or unreadable file reads as empty bytes, so tests can compare contents without
        // a separate existence check.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Shows the window through ShowEx; `work` plays the user while it is open.
    int Show(std::function<void(TEinstellungenFm&)> work = {})
    {
        // Queued before ShowEx, because the seam's ShowModal takes its answer from the front of
        // ModalAnswers.
        dialogs.ModalAnswers.push_back([work](QDialog& window) {
            if (work)
                work(static_cast<TEinstellungenFm&>(window));
            // Always closes with mrCancel, whatever the work did.
            return int(mrCancel);
        });
        return fm->ShowEx();
    }

    TempHome home;
    RecordingDialogs dialogs;
    // Relies on `home` being declared earlier, so its temporary folder exists when this path is
    // formed.
    QString dataDir = home.DataHome() + QStringLiteral("/Kadrello");
    FakeEngine engine{dataDir};
    std::vector<std::pair<QObject*, int>> events;
    // Declared last, so it is destroyed first, while the engine and the dialog seam it was built
    // with still exist.
    std::unique_ptr<TEinstellungenFm> fm;
};
