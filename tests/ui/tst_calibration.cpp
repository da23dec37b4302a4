#include <QtTest>
class CalibrationTest : public QObject { Q_OBJECT };
QTEST_MAIN(CalibrationTest)
#include "tst_calibration.moc"
