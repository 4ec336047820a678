#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// The frames of the catalogue's editors, chosen by the window's orientation at each build: in
// portrait the app bar with the back button, the title and the save action over the form at full
// width; in landscape a title bar of the editor's own (back arrow, title, save action) over the
// form in a centred column on a grey ground. The small editors (category, modifier group) take the
// whole frame from build() and leave at once by their back arrow; the goods and price editors,
// which load first and ask before they are left, put it together from the parts below.
namespace CatalogueEditorFrame {

struct Parts {
    QString name;       // object-name stem: "<name>TopBar", "<name>Back", "<name>Scroll"
    QString title;
    QString saveLabel;
    QString saveName;   // object name of the save action
    std::function<void()> onSave;
    // Builds the form; `width` is the landscape panel's width, 0 for the full width.
    std::function<QWidget*(int width)> form;
};

// Fills `page` (which has no layout yet) with the frame and the form.
void build(QWidget* page, const Parts& parts);

// The red outlined delete button at the foot of an edit-mode form, after a gap.
void addDeleteButton(QVBoxLayout* column, const QString& label, const QString& objectName, std::function<void()> onClick);

// A flat white text action for a blue title bar, run when the double-tap guard admits the tap;
// dimmed while disabled; a click on it does not take the focus.
QPushButton* saveAction(const QString& text, const char* objectName, std::function<void()> onTap, QWidget* parent);

// The landscape title bar "<stem>TopBar": a white back arrow "<stem>Back" running `onBack`, the
// title, and `action` at the end.
QWidget* topBar(const QString& stem, const QString& title, QWidget* action, std::function<void()> onBack, QWidget* parent);

// An editor's body that waits for a load: a stack whose first page is the loading indicator and
// whose second is the scroll area "<stem>Scroll" over the grey holder "<stem>Holder".
struct ScrollBody {
    QStackedWidget* stack = nullptr;
    QScrollArea* scroll = nullptr;
    QHBoxLayout* row = nullptr;  // the holder's row, for placeColumn
};
ScrollBody scrollBody(const QString& stem);
// Puts the editor's column in the holder: full width in portrait, 597 wide and centred in landscape.
void placeColumn(QHBoxLayout* row, QWidget* column, bool landscape);

// The leave dialog (one at a time): "继续编辑" keeps the editor, "放弃变更" closes it dropping
// every edit, each when the double-tap guard admits the tap, and a tap outside keeps it. Asking
// passes no guard: a caller that wants one asks it first.
void askLeave();

}  // namespace CatalogueEditorFrame
