#pragma once

#include <QString>

class QHBoxLayout;
class QWidget;
namespace toolkit {
class Label;
}

// A row of a goods-management list (categories, modifier groups): on white with a rule under
// it, a name in dark type over a line of grey detail, both wrapping and kept at the row's leading
// edge. What stands before or after the two lines (a colour swatch, a drag mark) goes into `line`.
struct NameListRow {
    QWidget* widget = nullptr;
    QHBoxLayout* line = nullptr;
    toolkit::Label* name = nullptr;
    toolkit::Label* detail = nullptr;
};

// `objectName` names the row and keys its style sheet. An empty detail still takes the height of
// one line, so that every row has two.
NameListRow makeNameListRow(const QString& objectName, const QString& name, const QString& detail);
