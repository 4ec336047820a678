#include "modules/settingPage/account/QrCodeView.h"

#include <qrencode.h>

#include <QPainter>

QrCodeView::QrCodeView(const QString& text, int size, int margin, QWidget* parent)
    : QWidget(parent), m_text(text), m_size(size), m_margin(margin), m_modules(modules(text))
{
    setFixedSize(size, size);
    setAccessibleName(text);
}

std::vector<std::vector<bool>> QrCodeView::modules(const QString& text)
{
    std::vector<std::vector<bool>> matrix;
    const QByteArray bytes = text.toUtf8();
    QRcode* code = QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_L);
    if (!code)
        return matrix;
    matrix.assign(size_t(code->width), std::vector<bool>(size_t(code->width), false));
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            matrix[size_t(y)][size_t(x)] = code->data[y * code->width + x] & 1;
    QRcode_free(code);
    return matrix;
}

void QrCodeView::paintEvent(QPaintEvent*)
{
    if (m_modules.empty())
        return;
    QPainter p(this);
    const int n = int(m_modules.size());
    const double cell = double(m_size - 2 * m_margin) / n;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (m_modules[size_t(y)][size_t(x)])
                p.fillRect(QRectF(m_margin + x * cell, m_margin + y * cell, cell + 0.01, cell + 0.01), Qt::black);
}
