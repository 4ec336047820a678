#pragma once

#include "toolkit/Rx.h"

#include <QStackedWidget>

#include <functional>

// Switches a list body between a loading indicator, the retry icon and the content, following
// the owner's two flags (a null flag counts as false).
class ListPageLoadGate : public QStackedWidget {
    Q_OBJECT
public:
    ListPageLoadGate(const RxBool* isLoading, const RxBool* loadFailed, std::function<void()> onRetry, QWidget* child,
                     QWidget* parent = nullptr);
    // With a builder, the content is rebuilt each time the gate switches to it.
    ListPageLoadGate(const RxBool* isLoading, const RxBool* loadFailed, std::function<void()> onRetry,
                     std::function<QWidget*()> builder, QWidget* parent = nullptr);

    // The form of a page that loads once: the content while `isLoaded`, else the retry icon while
    // `loadFailed`, else the loading indicator; a builder rebuilds the content on every change
    // of either flag that shows it (a reload behind the shown content included).
    struct UntilLoaded {};
    ListPageLoadGate(UntilLoaded, const RxBool* isLoaded, const RxBool* loadFailed, std::function<void()> onRetry,
                     std::function<QWidget*()> builder, QWidget* parent = nullptr);
    ListPageLoadGate(UntilLoaded, const RxBool* isLoaded, const RxBool* loadFailed, std::function<void()> onRetry,
                     QWidget* child, QWidget* parent = nullptr);

    enum class Showing { Loading, Failed, Content };
    Showing showing() const;

private:
    void setUp(const RxBool* isLoading, const RxBool* loadFailed, std::function<void()> onRetry);
    void evaluate();

    const RxBool* m_isLoading = nullptr;
    const RxBool* m_loadFailed = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_failed = nullptr;
    QWidget* m_content = nullptr;
    std::function<QWidget*()> m_builder;
    bool m_untilLoaded = false;
};
