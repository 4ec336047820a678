#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

// The frame of the catalogue's small editors (category, modifier group), chosen by the window's
// orientation at each build: in portrait the app bar with the back button, the title and the
// save action over the form at full width; in landscape a title bar of the editor's own (back
// arrow, title, save action) over the form in a centred white panel on a grey ground. The form
// scrolls in both.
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

}  // namespace CatalogueEditorFrame
