#pragma once

#include <QFont>

// The shared text styles: a weight and a nominal size converted by the screen-size adaptation.
// A style has the size of the window current when it is read: after a resize or a change of
// window layout the next read gives the new window's size, as the screens' own sizes do.
class FontStyleConstant {
public:
    static const QFont& fontStylew400_11();
    static const QFont& fontStylew400_12();
    static const QFont& fontStylew400_14();
    static const QFont& fontStylew400_16();
    static const QFont& fontStylew400_18();
    static const QFont& fontStylew400_20();
    static const QFont& fontStylew500_10();
    static const QFont& fontStylew500_12();
    static const QFont& fontStylew500_14();
    static const QFont& fontStylew500_16();
    static const QFont& fontStylew500_18();
    static const QFont& fontStylew500_20();
    static const QFont& fontStylew500_24();
    static const QFont& fontStylew600_16();
    static const QFont& fontStylew600_18();
    static const QFont& fontStylew600_20();
    static const QFont& fontStylew600_24();

    // A font of the given CSS-style weight (400, 500, 600…) and pixel size, for screens that
    // size their own texts.
    static QFont font(int weight, double pixelSize);
};
