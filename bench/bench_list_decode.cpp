// Decoding a 5 MB list answer of goods lines into records, as the inventory pickers do; and the
// goods picker over 5,000 SKUs: decoding, the type filter, the search, and its first screen,
// whose rows are made only as they come into view.
#include "model/PurchaseGoodModel.h"
#include "modules/inventoryPage/kit/GoodsPickerView.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddController.h"
#include "toolkit/Json.h"
#include "toolkit/ListContainer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

namespace {

// Lines are added until their estimated size reaches targetBytes, so the body ends slightly above
// the target, and a target of zero gives an empty data list. Three SKU lines in a row share one
// goods item: i = 0, 1 and 2 have goodsId 1000 with SKUs 50000 to 50002, and i = 3 starts goodsId
// 1001.
QByteArray makeAnswer(std::size_t targetBytes)
{
    Json data = Json::array();
    std::size_t approx = 0;
    for (long long i = 0; approx < targetBytes; ++i) {
        Json row = Json::object();
        row["goodsId"] = 1000 + i / 3;
        row["goodsName"] = "Goods item " + std::to_string(i / 3) + " 商品";
        row["goodsSkuId"] = 50000 + i;
        row["goodsSkuName"] = "Size " + std::to_string(i % 3);
        row["goodsSkuSku"] = "SKU-" + std::to_string(50000 + i);
        row["unit"] = i % 5;
        row["type"] = 2;
        // Type ids run from 10 to 49 and then repeat, the same range that loadedPicker puts in
        // typeMap; a type outside that range would have no name to filter by.
        row["goodsTypeId"] = 10 + i % 40;
        row["price"] = 12.5 + double(i % 100);
        row["stockNum"] = double(i % 1000) + 0.25;
        row["isProduce"] = 0;
        // The row is measured before it is moved away, and the extra byte stands for the comma
        // between rows.
        approx += row.dump().size() + 1;
        data.push_back(std::move(row));
    }
    Json answer = Json::object();
    answer["code"] = 200;
    answer["msg"] = "success";
    answer["data"] = std::move(data);
    return JsonUtil::dump(answer);
}

void BM_DecodeFiveMegabyteList(benchmark::State& state)
{
    // The body is built outside the loop, so only parsing and record making are timed.
    const QByteArray body = makeAnswer(5 * 1024 * 1024);
    std::size_t rows = 0;
    for (auto _ : state) {
        const Json answer = JsonUtil::parse(body);
        std::vector<PurchaseGoodModel> records;
        const Json& data = answer["data"];
        // Reserving the known count keeps the vector's regrowth out of the measurement.
        records.reserve(data.size());
        for (const Json& row : data)
            records.push_back(PurchaseGoodModel::fromJson(row));
        rows = records.size();
        benchmark::DoNotOptimize(records.data());
    }
    // Iterations times body size lets the library report a throughput in bytes per second.
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_DecodeFiveMegabyteList)->Unit(benchmark::kMillisecond);

QByteArray pickerAnswer()
{
    // A line takes roughly 203 bytes with its comma, so the target of 1,015,000 bytes gives about
    // 5,000 of them. If fields are added to makeAnswer, this factor must grow too, or the line
    // count drops.
    return makeAnswer(5000 * 203);  // about 5,000 SKU lines
}

std::vector<PurchaseGoodModel> decodeLines(const QByteArray& body)
{
    const Json answer = JsonUtil::parse(body);
    std::vector<PurchaseGoodModel> lines;
    lines.reserve(answer["data"].size());
    for (const Json& row : answer["data"])
        lines.push_back(PurchaseGoodModel::fromJson(row));
    return lines;
}

// A goods receipt picker holding the decoded lines, as after its loads (nothing is sent).
std::unique_ptr<WarehousingGoodAddController> loadedPicker(std::vector<PurchaseGoodModel> lines)
{
    auto picker = std::make_unique<WarehousingGoodAddController>(QVariant());
    picker->allGoods = std::move(lines);
    // This is a copy, so filtering or searching can replace shownGoods while allGoods stays whole.
    picker->shownGoods = picker->allGoods;
    for (long long type = 10; type < 50; ++type)
        picker->typeMap.push_back({QStringLiteral("Type %1").arg(type), type});
    // Gives each SKU a stock entry. The dereference relies on each line having a goodsSkuId, which
    // makeAnswer always writes.
    for (const PurchaseGoodModel& line : picker->allGoods)
        (*picker->handOff.goodStock)[*line.goodsSkuId] = 3.0;
    picker->isLoaded = true;
    return picker;
}

void BM_PickerDecodeFiveThousandSkus(benchmark::State& state)
{
    const QByteArray body = pickerAnswer();
    for (auto _ : state) {
        auto lines = decodeLines(body);
        benchmark::DoNotOptimize(lines.data());
        state.counters["rows"] = double(lines.size());
    }
}
BENCHMARK(BM_PickerDecodeFiveThousandSkus)->Unit(benchmark::kMillisecond);

void BM_PickerTypeFilter(benchmark::State& state)
{
    // Decoding and loading happen once, before the timed loop.
    auto picker = loadedPicker(decodeLines(pickerAnswer()));
    for (auto _ : state) {
        // Type id 17 belongs to the lines where i % 40 is 7 (i = 7, 47, 87 and so on), about 125
        // of the 5,000.
        picker->selectedType = QStringLiteral("Type 17");
        picker->filterGoods();
        benchmark::DoNotOptimize(picker->shownGoods.data());
    }
    state.counters["shown"] = double(picker->shownGoods.size());
}
BENCHMARK(BM_PickerTypeFilter)->Unit(benchmark::kMicrosecond);

void BM_PickerSearch(benchmark::State& state)
{
    auto picker = loadedPicker(decodeLines(pickerAnswer()));
    for (auto _ : state) {
        // Every third line is named "Size 2", which differs from this query only in case.
        picker->searchGoods(QStringLiteral("size 2"));
        benchmark::DoNotOptimize(picker->shownGoods.data());
    }
    state.counters["shown"] = double(picker->shownGoods.size());
}
BENCHMARK(BM_PickerSearch)->Unit(benchmark::kMillisecond);

// The picker's screen over 5,000 rows: only the rows in view get widgets.
void BM_PickerFirstScreen(benchmark::State& state)
{
    auto picker = loadedPicker(decodeLines(pickerAnswer()));
    int created = 0;
    for (auto _ : state) {
        // The view is made and destroyed inside the timed loop, so both count towards the result.
        // The picker is declared outside and outlives each view that points to it.
        GoodsPickerView view(picker.get());
        view.resize(430, 800);
        view.show();
        QCoreApplication::processEvents();
        // Read while the view still exists; the lookup depends on the row container keeping the
        // object name "pickerRows".
        created = view.findChild<toolkit::ListContainer*>(QStringLiteral("pickerRows"))->createdRowWidgets();
    }
    state.counters["rowWidgets"] = double(created);
}
BENCHMARK(BM_PickerFirstScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The platform is chosen before QApplication is constructed, because that is when Qt loads its
    // platform plugin. A value already set in the environment wins, so the run can also use a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
