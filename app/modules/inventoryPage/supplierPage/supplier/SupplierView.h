#pragma once

#include <QWidget>

class SupplierController;
class PagedListView;

// "/supplier": title "供应商2" with the action "新增", the search field, and the paged rows (a grey
// square and the supplier's name, cut with an ellipsis); the inbox picture when none matches.
class SupplierView : public QWidget {
    Q_OBJECT
public:
    explicit SupplierView(QWidget* parent = nullptr);

private:
    SupplierController* c = nullptr;
    PagedListView* m_paged = nullptr;
};

// One supplier row: the whole row is the tap target; mirrored in right-to-left layouts.
class SupplierRow : public QWidget {
    Q_OBJECT
public:
    explicit SupplierRow(QWidget* parent = nullptr);
    void setName(const QString& name);
    QString name() const { return m_name; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_name;
};
