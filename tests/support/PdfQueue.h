#pragma once

#include <QString>
#include <QStringList>

// The CUPS queue with the CUPS-PDF driver that scripts/cups-pdf-queue.sh sets up
// ("Kadrello_PDF", or KADRELLO_PDF_QUEUE), through which printing tests print on paper
// that can be read back.
namespace PdfQueue {

QString Name();
// Empty when the queue is there and accepts jobs; otherwise why not, for GTEST_SKIP.
// With KADRELLO_REQUIRE_PDF_QUEUE set (CI), a missing queue also fails the test.
QString Missing();
// Waits until the queue has finished every job, then returns the newest PDF that
// CUPS-PDF wrote for a job titled `title`; empty (and a test failure) when none came.
QString WaitForPdf(const QString& title);
// The titles of the jobs the queue has finished, as CUPS lists them.
QStringList FinishedJobTitles();

} // namespace PdfQueue
