#include "constant/FontStyleConstant.h"

#include "toolkit/ScreenAdapter.h"

QFont FontStyleConstant::font(int weight, double pixelSize)
{
    QFont f;
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setPixelSize(std::max(1, qRound(pixelSize)));
    return f;
}

namespace {
// One shared style and the width factor its size was converted with. The sign-in window is wide
// and the working window narrow (and a user may resize either), so a size kept from the factor
// of a style's first use would draw the styles first read in one window at that window's scale
// in the next, next to screens' own sizes and other styles at the new scale: headings smaller
// than the lines under them.
struct FontStyleAtScale {
    QFont font;
    double factor = 0;
};

const QFont& fontStyleForWindow(FontStyleAtScale& style, int weight, double nominalSize)
{
    const auto& adapter = toolkit::ScreenAdapter::instance();
    if (style.factor != adapter.widthFactor()) {
        style.font = FontStyleConstant::font(weight, adapter.sp(nominalSize));
        style.factor = adapter.widthFactor();
    }
    return style.font;
}
}  // namespace

#define VELMORA_FONT_STYLE(weight, size)                          \
    const QFont& FontStyleConstant::fontStylew##weight##_##size() \
    {                                                             \
        static FontStyleAtScale style;                            \
        return fontStyleForWindow(style, weight, size);           \
    }

VELMORA_FONT_STYLE(400, 11)
VELMORA_FONT_STYLE(400, 12)
VELMORA_FONT_STYLE(400, 14)
VELMORA_FONT_STYLE(400, 16)
VELMORA_FONT_STYLE(400, 18)
VELMORA_FONT_STYLE(400, 20)
VELMORA_FONT_STYLE(500, 10)
VELMORA_FONT_STYLE(500, 12)
VELMORA_FONT_STYLE(500, 14)
VELMORA_FONT_STYLE(500, 16)
VELMORA_FONT_STYLE(500, 18)
VELMORA_FONT_STYLE(500, 20)
VELMORA_FONT_STYLE(500, 24)
VELMORA_FONT_STYLE(600, 16)
VELMORA_FONT_STYLE(600, 18)
VELMORA_FONT_STYLE(600, 20)
VELMORA_FONT_STYLE(600, 24)
