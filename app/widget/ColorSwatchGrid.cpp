#include "widget/ColorSwatchGrid.h"

#include "constant/AppColorConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Translations.h"
#include "widget/AppImage.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QPainter>

namespace {

class SwatchTile : public QAbstractButton {
public:
    SwatchTile(const QColor& color, int edge, QWidget* parent) : QAbstractButton(parent), m_color(color)
    {
        setCheckable(true);
        setFixedSize(edge, edge);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        toolkit::clickOnReturn(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), m_color);
        if (m_color.lightness() > 230) {
            // The palest colour keeps an edge on the white form.
            p.setPen(QColor(0, 0, 0, 40));
            p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        }
        if (isChecked()) {
            const int mark = width() / 2;
            const QPixmap check = AppImage::pixmap(QStringLiteral("images/icon_select_color.png"), QSize(mark, mark), 2.0);
            p.drawPixmap((width() - mark) / 2, (height() - mark) / 2, check);
        }
        // The ring runs along the swatch's edge, with the swatch's colour on one side and the page
        // on the other: a colour that stands out from the swatch alone went white on the dark
        // ones and melted into a white page.
        if (toolkit::FocusRing::shows(this))
            toolkit::FocusRing::stroke(p, rect(), toolkit::FocusRing::colourBetween(m_color, toolkit::FocusRing::backgroundOf(parentWidget())));
    }

private:
    QColor m_color;
};

}  // namespace

ColorSwatchGrid::ColorSwatchGrid(int columns, int tileEdge, QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(tileEdge / 4);
    const QList<QColor>& colors = AppColorConstant::categoryColorList();
    for (int i = 0; i < colors.size(); ++i) {
        auto* tile = new SwatchTile(colors[i], tileEdge, this);
        tile->setObjectName(QStringLiteral("colorTile%1").arg(i));
        // The message tables name no single colour, and a hex code is noise to a listener: a
        // tile is named by what the palette is for and its place in it, read in the order the
        // grid is walked ("Color, 3 / 8"); the tick tells the chosen one.
        tile->setAccessibleName(
            toolkit::spokenJoin({tr_(QStringLiteral("颜色和形状")), QStringLiteral("%1 / %2").arg(i + 1).arg(colors.size())}));
        connect(tile, &QAbstractButton::clicked, this, [this, i] {
            setCurrentIndex(i);
            emit chosen(i);
        });
        grid->addWidget(tile, i / columns, i % columns);
        m_tiles << tile;
    }
    grid->setColumnStretch(columns, 1);
}

void ColorSwatchGrid::setCurrentIndex(int index)
{
    m_current = index;
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setChecked(i == index);
}

QAbstractButton* ColorSwatchGrid::tile(int index) const
{
    return index >= 0 && index < m_tiles.size() ? m_tiles[index] : nullptr;
}
