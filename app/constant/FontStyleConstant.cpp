#include "constant/FontStyleConstant.h"

#include "toolkit/ScreenAdapter.h"

QFont FontStyleConstant::font(int weight, double pixelSize)
{
    QFont f;
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setPixelSize(std::max(1, qRound(pixelSize)));
    return f;
}

#define VELMORA_FONT_STYLE(weight, size)                                                  \
    const QFont& FontStyleConstant::fontStylew##weight##_##size()                         \
    {                                                                                     \
        static const QFont style = font(weight, toolkit::ScreenAdapter::instance().sp(size)); \
        return style;                                                                     \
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
