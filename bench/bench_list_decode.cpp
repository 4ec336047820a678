// Decoding a 5 MB list answer of goods lines into records, as the inventory pickers do.
#include "model/PurchaseGoodModel.h"
#include "toolkit/Json.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace {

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
        row["goodsTypeId"] = 10 + i % 40;
        row["price"] = 12.5 + double(i % 100);
        row["stockNum"] = double(i % 1000) + 0.25;
        row["isProduce"] = 0;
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
    const QByteArray body = makeAnswer(5 * 1024 * 1024);
    std::size_t rows = 0;
    for (auto _ : state) {
        const Json answer = JsonUtil::parse(body);
        std::vector<PurchaseGoodModel> records;
        const Json& data = answer["data"];
        records.reserve(data.size());
        for (const Json& row : data)
            records.push_back(PurchaseGoodModel::fromJson(row));
        rows = records.size();
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_DecodeFiveMegabyteList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
