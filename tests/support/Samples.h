#pragma once

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

// The sample files from elsewhere that tests read: KADRELLO_SAMPLES, by default the
// folder shared/samples beside the checkout. They are never copied into the project.
namespace samples {

inline QString Path(const QString& relative) { return QStringLiteral(KADRELLO_SAMPLES "/") + relative; }

// Empty when the sample folder is there; otherwise why not, for GTEST_SKIP. With
// KADRELLO_REQUIRE_SAMPLES set (CI), a missing folder also fails the test.
inline QString Missing()
{
    if (QDir(QStringLiteral(KADRELLO_SAMPLES)).exists())
        return {};
    const QString why = QStringLiteral("no sample files in %1 (shared/samples beside the checkout, see the README)")
                            .arg(QStringLiteral(KADRELLO_SAMPLES));
    if (qEnvironmentVariableIsSet("KADRELLO_REQUIRE_SAMPLES"))
        ADD_FAILURE() << why.toStdString();
    return why;
}

} // namespace samples

// Skips the current test, saying why, when the sample files are not there.
#define SKIP_WITHOUT_SAMPLES()                                                                                         \
    if (const QString missingSamples = samples::Missing(); !missingSamples.isEmpty())                                  \
    GTEST_SKIP() << missingSamples.toStdString()
