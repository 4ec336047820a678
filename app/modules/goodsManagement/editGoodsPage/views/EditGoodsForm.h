#pragma once

#include <QWidget>

class EditGoodsPageController;
class QVBoxLayout;

// The goods editor's scrolling form: general fields, variants (goods with several SKUs),
// modifier groups, taxes, discounts and the representation (colour or picture), and for edited
// goods the delete button. Rebuilt when the loads bring new rows or lists.
class EditGoodsForm : public QWidget {
    Q_OBJECT
public:
    EditGoodsForm(EditGoodsPageController* controller, int formWidth, QWidget* parent = nullptr);

    // Field kinds: 0 any text, 1 no blank at either end, 2 an amount, 3 no blank at all.
    static QWidget* field(const QString& label, int kind, int maxLength, bool editable, QWidget* parent);

private:
    void rebuild();
    QWidget* general();
    QWidget* variants();
    QWidget* links(const QString& heading, int which);
    QWidget* representation();
    // What the representation shows under its choice: the colour tiles, or the picture with its
    // buttons.
    QWidget* colourPart(QWidget* box);
    QWidget* picturePart(QWidget* box);
    void askDelete();

    EditGoodsPageController* c = nullptr;
    QVBoxLayout* m_column = nullptr;
};
