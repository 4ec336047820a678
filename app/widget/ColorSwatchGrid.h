#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QAbstractButton;
class QGridLayout;

// The catalogue's colour choice: one square tile per colour of
// AppColorConstant::categoryColorList in palette order, the chosen one carrying the white check
// mark. Tiles are buttons (Tab reaches them, Space, Return and Enter choose), checked when
// chosen, named by the palette's caption and their place in it.
class ColorSwatchGrid : public QWidget {
    Q_OBJECT
public:
    explicit ColorSwatchGrid(int columns = 4, int tileEdge = 48, QWidget* parent = nullptr);

    // 0-based position in the palette; -1 marks none.
    void setCurrentIndex(int index);
    int currentIndex() const { return m_current; }
    QAbstractButton* tile(int index) const;

signals:
    // A tile was chosen by the user.
    void chosen(int index);

private:
    QList<QAbstractButton*> m_tiles;
    int m_current = -1;
};
