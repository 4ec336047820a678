#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
namespace toolkit {
class IconButton;
}

// The 48-high header of a wide account layout: a back arrow at the leading end (when asked
// for), an optional centred title that keeps 112 clear at both ends, and the language selector
// at the trailing end while the window takes the wide layout.
class VelmoraDesktopAuthHeader : public QWidget {
    Q_OBJECT
public:
    VelmoraDesktopAuthHeader(const QColor& color, std::function<void()> onBack, const std::optional<QString>& title, bool showBack,
                             const QString& backKey, QWidget* parent = nullptr);

    toolkit::IconButton* backButton() const { return m_back; }
    QLabel* titleLabel() const { return m_title; }
    QWidget* languageSelector() const { return m_selector; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    toolkit::IconButton* m_back = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_selector = nullptr;
    QString m_fullTitle;
};
