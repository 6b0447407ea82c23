#pragma once

#include <QString>
#include <QTest>

// Called from a test's init(): a test function that runs as a CTest entry of
// its own (fv_test_part) is skipped by the test's main entry, whose
// FV_TEST_SKIP lists it.
inline void skipIfRunElsewhere()
{
    const QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (qEnvironmentVariable("FV_TEST_SKIP").split(u' ', Qt::SkipEmptyParts).contains(name))
        QTest::qSkip("runs as a CTest entry of its own", __FILE__, __LINE__);
}
