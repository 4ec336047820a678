/*
 * Turns a text into a matrix of dark and light modules with libqrencode, loaded at run time, and
 * paints it as black squares. The matrix is worked out once in the constructor; painting only
 * reads it. If the library or the encoding fails, the matrix is empty and the widget keeps its
 * size but draws nothing.
 */
#include "modules/settingPage/account/QrCodeView.h"

#include "toolkit/OnDemandLibrary.h"

#include <qrencode.h>

#include <QPainter>

#include <optional>

namespace {

// The code encoder is opened when the first code is drawn, not at start-up.
struct Encoder {
    decltype(&QRcode_encodeString8bit) encode = nullptr;
    decltype(&QRcode_free) release = nullptr;
};

const Encoder* encoder()
{
    // The static runs the loading once and remembers a failure too, so later codes don't try
    // again. Both functions must resolve, or neither is used.
    static const std::optional<Encoder> loaded = []() -> std::optional<Encoder> {
        static toolkit::OnDemandLibrary library(QStringLiteral("qrencode"), 4);
        Encoder e;
        if (library.resolve(e.encode, "QRcode_encodeString8bit") && library.resolve(e.release, "QRcode_free"))
            return e;
        return std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

}  // namespace

QrCodeView::QrCodeView(const QString& text, int size, int margin, QWidget* parent)
    : QWidget(parent), m_text(text), m_size(size), m_margin(margin), m_modules(modules(text))
{
    setFixedSize(size, size);
    setAccessibleName(text);
}

std::vector<std::vector<bool>> QrCodeView::modules(const QString& text)
{
    std::vector<std::vector<bool>> matrix;
    const Encoder* library = encoder();
    if (!library)
        return matrix;
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library choose the symbol size; null comes back if the text doesn't fit,
    // for example.
    QRcode* code = library->encode(bytes.constData(), 0, QR_ECLEVEL_L);
    if (!code)
        return matrix;
    matrix.assign(size_t(code->width), std::vector<bool>(size_t(code->width), false));
    // The data is one byte per module, row after row; only the lowest bit says dark, the others
    // describe the module's role.
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            matrix[size_t(y)][size_t(x)] = code->data[y * code->width + x] & 1;
    library->release(code);
    return matrix;
}

void QrCodeView::paintEvent(QPaintEvent*)
{
    if (m_modules.empty())
        return;
    QPainter p(this);
    const int n = int(m_modules.size());
    // With size 120, margin 10 and 25 modules a cell is (120 - 20) / 25 = 4, and module 2 starts
    // at 10 + 2 * 4 = 18. The 0.01 added below makes neighbours overlap, so no hairlines show
    // between fractional cells.
    const double cell = double(m_size - 2 * m_margin) / n;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (m_modules[size_t(y)][size_t(x)])
                p.fillRect(QRectF(m_margin + x * cell, m_margin + y * cell, cell + 0.01, cell + 0.01), Qt::black);
}
