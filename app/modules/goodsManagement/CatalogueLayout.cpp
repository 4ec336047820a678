/*
 * Works out a screen's orientation from the window's size at the first question and keeps the
 * answer under the screen's name until resetForTests clears it.
 */
#include "modules/goodsManagement/CatalogueLayout.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/ScreenAdapter.h"

#include <QHash>
#include <QString>

namespace CatalogueLayout {

namespace {

QHash<QString, bool>& chosen()
{
    static QHash<QString, bool> flags;
    return flags;
}

}  // namespace

bool windowIsPortrait()
{
    const QSizeF window = toolkit::ScreenAdapter::instance().windowSize();
    // A square window of 800 by 800 counts as portrait.
    return window.width() <= window.height();
}

bool isPortrait(const char* screen)
{
    const QString key = QString::fromLatin1(screen);
    auto it = chosen().find(key);
    if (it == chosen().end())
        it = chosen().insert(key, windowIsPortrait());
    return it.value();
}

void resetForTests()
{
    chosen().clear();
}

QFont landscapeTitleFont()
{
    return FontStyleConstant::font(600, toolkit::scaledFontSize(18));
}

}  // namespace CatalogueLayout
