/*
 * Builds one list row as a parentless widget and hands back pointers to its parts. The struct owns
 * nothing: the caller places `widget` in a parent, and the layout and both labels go with it.
 * Texts can be changed later through the label pointers.
 */
#include "widget/NameListRow.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/Label.h"
#include "toolkit/ScreenAdapter.h"
#include "widget/LayoutDirectionText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

NameListRow makeNameListRow(const QString& objectName, const QString& name, const QString& detail)
{
    NameListRow row;
    row.widget = new QWidget;
    row.widget->setObjectName(objectName);
    row.widget->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the white ground and the rule on the row itself; without it the labels
    // inside would each draw the border too. The name therefore has to be valid as a style sheet
    // id.
    row.widget->setStyleSheet(QStringLiteral("#%1{background:white;border-bottom:1px solid #E5E5E5;}").arg(objectName));
    row.widget->setCursor(Qt::PointingHandCursor);
    row.line = new QHBoxLayout(row.widget);
    row.line->setContentsMargins(toolkit::scaledWidth(16), toolkit::scaledHeight(10), toolkit::scaledWidth(16), toolkit::scaledHeight(10));
    row.line->setSpacing(toolkit::scaledWidth(14));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(toolkit::scaledHeight(2));
    row.name = new toolkit::Label(name, row.widget);
    row.name->setWordWrap(true);
    // A Latin name keeps to the row's leading edge in Arabic, as the whole row is mirrored.
    alignToLayoutStart(row.name);
    row.name->setFont(FontStyleConstant::font(500, toolkit::scaledFontSize(16)));
    row.name->setStyleSheet(QStringLiteral("color:#333333;"));
    texts->addWidget(row.name);
    row.detail = new toolkit::Label(detail, row.widget);
    row.detail->setWordWrap(true);
    alignToLayoutStart(row.detail);
    row.detail->setFont(FontStyleConstant::font(400, toolkit::scaledFontSize(13)));
    row.detail->setStyleSheet(QStringLiteral("color:#999999;"));
    if (detail.isEmpty()) {
        // One letter is set just long enough to measure a line, after the font is in place so that
        // the height fits it. The minimum height outlasts the clearing.
        row.detail->setText(QStringLiteral("A"));
        row.detail->setMinimumHeight(row.detail->sizeHint().height());
        row.detail->clear();
    }
    texts->addWidget(row.detail);
    row.line->addLayout(texts, 1);
    return row;
}
