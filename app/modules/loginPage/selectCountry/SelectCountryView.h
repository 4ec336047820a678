#pragma once

#include <QWidget>

class SelectCountryController;

// The country picker: a searchable list of countries with their dialling codes; a tap closes the
// picker with the row.
class SelectCountryView : public QWidget {
    Q_OBJECT
public:
    explicit SelectCountryView(QWidget* parent = nullptr);

private:
    QWidget* header(bool split);
    QWidget* _countryListBody();
    QWidget* _splitAuthScaffold();
    QWidget* _mobileScaffold();
    SelectCountryController* c;
};
