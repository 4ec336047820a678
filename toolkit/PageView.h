#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <vector>

namespace toolkit {

// Full-size pages side by side, of which one shows. Only code moves them: animateToPage slides
// the new page in (300 ms, linear, from the trailing side when it comes after the current one),
// jumpToPage switches at once. Drags, wheels and keys never change the page.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    // Takes ownership; returns the page's index. The first page added shows.
    int addPage(QWidget* page);
    int count() const { return int(m_pages.size()); }
    QWidget* page(int index) const;
    // The page shown, or the page being slid to.
    int currentIndex() const { return m_current; }

    void animateToPage(int index, int durationMs = 300);
    void jumpToPage(int index);
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePages(qreal progress);

    std::vector<QPointer<QWidget>> m_pages;
    int m_current = 0;
    int m_previous = -1;
    QVariantAnimation m_animation;
};

}  // namespace toolkit
