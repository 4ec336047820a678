#include "DemoSuppliers.h"

#include <QtTest>

#include <set>

class TestDemoSuppliers : public QObject {
    Q_OBJECT
private slots:
    // Enough suppliers for three pages of the list, each one complete enough to be saved again,
    // and a few without a country or a dialling-code country.
    void sixtySuppliersSomeWithoutCountry()
    {
        const auto suppliers = DemoSuppliers::seed();
        QCOMPARE(suppliers.size(), size_t(60));
        std::set<long long> ids;
        std::set<std::string> names;
        int withoutCountry = 0, withoutZone = 0;
        for (const auto& s : suppliers) {
            QVERIFY(ids.insert(s["id"].get<long long>()).second);
            QVERIFY(names.insert(s["name"].get<std::string>()).second);
            QVERIFY(!s["contact"].get<std::string>().empty());
            QVERIFY(!s["telephone"].get<std::string>().empty());
            QVERIFY(s["telephone"].get<std::string>().size() <= 15);
            QVERIFY(s["postCode"].get<std::string>().size() <= 7);
            withoutCountry += s["sysCountryId"].is_null();
            withoutZone += s["sysZoneId"].is_null();
        }
        QVERIFY(withoutCountry >= 3);
        QVERIFY(withoutZone >= 3);
    }
};

QTEST_MAIN(TestDemoSuppliers)
#include "tst_demo_suppliers.moc"
