#pragma once

#include <QWidget>

class SupplierFormController;
namespace toolkit {
class TextEditingController;
}

// The supplier form of the editor and the detail, ten rows top to bottom: supplier name, manager,
// dialling code and telephone, web address, street, city, post code, state, country, remark.
// Every field is bound to the controller, so typed values survive a rebuild of the page. While the
// form's save or delete runs (`isBusy`), the form takes no input
// (`toolkit::holdInputWhile`).
class SupplierFormView : public QWidget {
    Q_OBJECT
public:
    explicit SupplierFormView(SupplierFormController* controller, QWidget* parent = nullptr);

private:
    QWidget* getEditText(const char* labelKey, const char* icon, toolkit::TextEditingController* field, int longest, bool digits);
    QWidget* getPhone();
    QWidget* getPrePhone();
    QWidget* getNationButton();

    SupplierFormController* c;
};

// The page parts around the form that the editor and the detail share.
namespace SupplierFormLayout {

// The form in a scrolling column with `side` units of margin left and right; `below` (optional)
// follows the form after a 30-unit gap.
QWidget* scrolling(QWidget* form, int side, QWidget* below = nullptr);
// Two buttons of equal width, 41 units high, 24 units apart.
QWidget* buttonPair(QWidget* first, QWidget* second);

}  // namespace SupplierFormLayout
