#pragma once

#include <QColor>
#include <QIcon>

namespace toolkit {

// The few glyphs the generic controls draw themselves (title bar, drop-down, retry), so that the
// toolkit needs no picture files. Each icon is drawn in one colour; `mirrored` flips it for
// right-to-left layouts (an arrow that points back must point to the right in Arabic).
class Icons {
public:
    static QIcon back(const QColor& color, bool mirrored = false);
    static QIcon menu(const QColor& color);
    static QIcon dropDown(const QColor& color);
    static QIcon dropUp(const QColor& color);
    // A filled circle with a plus or a minus cut out (add and remove buttons of a list).
    static QIcon addCircle(const QColor& color);
    static QIcon removeCircle(const QColor& color);
    static QIcon refresh(const QColor& color);
    static QIcon close(const QColor& color);
    // A forward chevron: the row it ends opens a page of its own.
    static QIcon chevron(const QColor& color, bool mirrored = false);

private:
    // `svgPath` is the path data of a 24 x 24 glyph.
    static QIcon fromPath(const char* svgPath, const QColor& color, bool mirrored);
};

}  // namespace toolkit
