/*
 * Ties a caption's visibility to whether a text field holds text, at the call and at later
 * changes.
 */
#include "modules/goodsManagement/CatalogueFieldCaption.h"

#include <QLabel>
#include <QLineEdit>

namespace CatalogueFieldCaption {

void showWhileFilled(QLabel* caption, QLineEdit* field)
{
    QSizePolicy policy = caption->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    caption->setSizePolicy(policy);
    const auto follow = [caption, field] { caption->setVisible(!field->text().isEmpty()); };
    QObject::connect(field, &QLineEdit::textChanged, caption, follow);
    // Needed for text the field already holds, since textChanged reports later changes only.
    follow();
}

}  // namespace CatalogueFieldCaption
