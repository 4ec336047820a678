#pragma once

#include <QString>
#include <QWidget>

// A QR code of a text, drawn from the encoder's module matrix: automatic symbol version, error
// correction level L, black modules on a transparent ground with an inner margin.
class QrCodeView : public QWidget {
    Q_OBJECT
public:
    QrCodeView(const QString& text, int size, int margin, QWidget* parent = nullptr);

    // The module matrix (row by row, true = dark); empty when the text cannot be encoded.
    static std::vector<std::vector<bool>> modules(const QString& text);
    const QString& text() const { return m_text; }
    QSize sizeHint() const override { return QSize(m_size, m_size); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    int m_size;
    int m_margin;
    std::vector<std::vector<bool>> m_modules;
};
