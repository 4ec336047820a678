#pragma once

// Reading the order screens as a user sees them: the rows on screen of a day-grouped list, the
// lines of a receipt, and the fake service's order family.

#include "FakeBackOffice.h"
#include "support/ScreenWorld.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Translations.h"
#include "widget/OrderListRow.h"

#include <QAccessible>
#include <QLabel>
#include <QScrollArea>
#include <QtTest>

#include <functional>

namespace ordertest {

using testsupport::T;

inline toolkit::ListContainer* list(const testsupport::ScreenWorld& world)
{
    return world.find<toolkit::ListContainer>("pagedList");
}

// The entries on screen, top to bottom: "# header" or "title | amount | middle | bottom"; a text
// that does not fit its row adds "<clipped: text>".
inline QStringList shownRows(const testsupport::ScreenWorld& world)
{
    QStringList out;
    toolkit::ListContainer* l = list(world);
    if (!l)
        return {QStringLiteral("<no list>")};
    for (int i = 0; i < l->rowCount(); ++i) {
        QWidget* w = l->rowWidget(i);
        if (!w || !w->isVisible())
            continue;
        if (auto* header = qobject_cast<OrderDayHeader*>(w)) {
            out << QStringLiteral("# ") + header->text();
        } else if (auto* row = qobject_cast<OrderListRow*>(w)) {
            out << QStringList {row->titleText(), row->amountText(), row->middleText(), row->bottomText()}.join(QStringLiteral(" | "));
            for (auto* label : row->findChildren<QLabel*>())
                if (label->isVisible() && label->objectName() != QLatin1String("orderTitle") && !label->wordWrap()
                    && label->fontMetrics().horizontalAdvance(label->text()) > label->width() + 1)
                    out << QStringLiteral("<clipped: %1>").arg(label->text());
        }
    }
    return out;
}

// The texts of a receipt, top to bottom: head lines and text rows as they are, amount rows as
// "label = value".
inline QStringList receiptLines(QWidget* page)
{
    QStringList out;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->objectName() == QLatin1String("receiptAmountRow")) {
            out << w->findChild<QLabel*>(QStringLiteral("receiptLabel"))->text() + QStringLiteral(" = ")
                       + w->findChild<QLabel*>(QStringLiteral("receiptValue"))->text();
        } else if (w->objectName() == QLatin1String("receiptHeadLine") || w->objectName() == QLatin1String("receiptText")
                   || w->objectName() == QLatin1String("receiptHeading")) {
            out << static_cast<QLabel*>(w)->text();
        }
    }
    return out;
}

inline Json areasWithShop(long long areaId = 1, long long shopId = 11)
{
    return Json::array({Json {{"setAreaId", areaId}, {"setAreaName", "City centre"},
                              {"zorvShopList", Json::array({Json {{"shopId", shopId}, {"shopName", "Harbour Street"}},
                                                            Json {{"shopId", 12}, {"shopName", "Market Hall"}}})}}});
}

// What a screen reader is told wrongly of a receipt's lines, below its page (`scroll`, the one
// stop the keys scroll): a line that says it can take the focus, which neither Tab nor the arrows
// give it; a text shown that is read with no name; a line read out of its place top to bottom.
// Empty when each line is read as shown, in screen order, and none claims the focus.
inline QStringList receiptReadingFaults(QScrollArea* scroll)
{
    QStringList faults;
    QWidget* page = scroll->widget();
    int lastTop = -1;
    int lines = 0;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
        if (!node || depth > 40 || node->state().invisible)
            return;
        auto* widget = qobject_cast<QWidget*>(node->object());
        const QString what = widget ? widget->objectName() + QLatin1Char(' ') + node->text(QAccessible::Name) : QStringLiteral("item");
        if (node->state().focusable && widget != scroll)
            faults << QStringLiteral("focusable: ") + what;
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().trimmed().isEmpty()
                                                         && node->text(QAccessible::Name).trimmed().isEmpty())
            faults << QStringLiteral("unnamed: ") + label->text();
        if (widget && widget->parentWidget() == page) {
            ++lines;
            if (widget->y() < lastTop)
                faults << QStringLiteral("out of place: ") + what;
            lastTop = widget->y();
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(scroll), 0);
    if (lines < 5)
        faults << QStringLiteral("only %1 lines read").arg(lines);
    return faults;
}

}  // namespace ordertest
