#pragma once

class QLabel;
class QLineEdit;

// The catalogue editors name an empty text field by the grey hint inside it; once the field
// holds text, the hint is gone and the caption above it names the field instead. The caption
// keeps its room while hidden, so the form does not jump at the first letter typed.
namespace CatalogueFieldCaption {

void showWhileFilled(QLabel* caption, QLineEdit* field);

}  // namespace CatalogueFieldCaption
