#pragma once
// A mouse click on a radio button or check box that lands on its indicator. QTest::mouseClick
// aims at the widget's centre, which lies outside the button's clickable area when the layout
// makes the widget wider than its text: whether it does depends on the fonts the machine has.

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

namespace ladder::testing {

inline void clickIndicator(QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle::SubElement element = qobject_cast<QCheckBox*>(button) != nullptr
                                           ? QStyle::SE_CheckBoxIndicator
                                           : QStyle::SE_RadioButtonIndicator;
    const QRect indicator = button->style()->subElementRect(element, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

} // namespace ladder::testing
