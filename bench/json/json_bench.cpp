// A list reply as the service sends it (status, paging, rows with Chinese
// text), parsed and serialized by the document and by two references;
// simdjson's parse (into its tape, the reply kept padded) is the ceiling.

#include "json/json_document.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>

#include <string>

namespace {

// Concatenates the JSON by hand, without whitespace, so none of the measured libraries shapes its
// own input. Every value depends only on the row number, so each run parses the same bytes. Zero
// rows would still give a valid reply with an empty data array.
std::string listReply(int rows)
{
    static const char *const apps[] = {"云控助手专业版", "智能记账工具", "短视频批量剪辑",
                                       "跨境店铺管家"};
    static const char *const types[] = {"天卡", "周卡", "月卡", "年卡"};
    static const char *const states[] = {"未使用", "已使用", "已锁定"};
    std::string s = R"({"status":200,"msg":"获取成功","count":)" + std::to_string(rows) +
                    R"(,"curr":1,"limit":)" + std::to_string(rows) + R"(,"data":[)";
    for (int i = 0; i < rows; ++i) {
        // The comma goes before every row but the first; a trailing one would make the array
        // invalid JSON.
        if (i)
            s += ',';
        char key[17];
        // The alphabet has 32 characters, so the remainder always stays inside it. Row 1, position
        // 2 gives 7 + 26 + 2 = 35, remainder 3, the letter D. Keys repeat every 32 rows, so they
        // are not unique in the large reply.
        for (int k = 0; k < 16; ++k)
            key[k] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"[(i * 7 + k * 13 + k * i) % 32];
        // The key is appended as a C string, which needs this terminator.
        key[16] = 0;
        // Rows with i % 3 == 1 get both the second state and a usedTime; the others get a bare
        // null. The time therefore carries its own quotes.
        s += R"({"id":)" + std::to_string(100000 + i) + R"(,"cardKey":")" + key +
             R"(","appName":")" + apps[i % 4] + R"(","type":")" + types[i % 4] + R"(","price":)" +
             (i % 2 ? "1.50" : "30.00") + R"(,"state":")" + states[i % 3] +
             R"(","createdTime":"2022-06-18 12:34:56","usedTime":)" +
             (i % 3 == 1 ? R"("2022-06-19 08:00:01")" : "null") +
             R"(,"remarks":"批量生成于代理后台，请妥善保管 #)" + std::to_string(i) +
             R"(","agentName":"华东一级代理","days":30,"points":0,"locked":false})";
    }
    s += "]}";
    return s;
}

// The first call builds both texts, and later calls return references to the same statics, so
// callers may keep pointers into them. Any argument other than 50 selects the 5000-row text: a new
// size needs its own static here.
const std::string &reply(int rows)
{
    static const std::string small = listReply(50);
    static const std::string large = listReply(5000);
    return rows == 50 ? small : large;
}

// Called after the timing loop, when iterations() holds the final count. Serializers also pass the
// length of the source text, so their rates share one base even where the output differs in
// length, as when nlohmann writes 1.50 as 1.5.
void setBytes(benchmark::State &state, size_t bytes)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void ParseOrvandel(benchmark::State &state)
{
    const std::string &text = reply(int(state.range(0)));
    // Wraps the text without copying it; this holds because the string is static and outlives the
    // array.
    const QByteArray utf8 = QByteArray::fromRawData(text.data(), qsizetype(text.size()));
    for (auto _ : state) {
        // Constructed inside the loop, so every parse starts from a new document and its
        // destruction is timed too.
        JsonDocument d;
        const bool ok = d.parse(utf8, true); // replies are read with \u decoding
        benchmark::DoNotOptimize(ok);
    }
    setBytes(state, text.size());
}

void ParseNlohmann(benchmark::State &state)
{
    const std::string &text = reply(int(state.range(0)));
    for (auto _ : state) {
        nlohmann::json j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    setBytes(state, text.size());
}

void ParseRapidJson(benchmark::State &state)
{
    const std::string &text = reply(int(state.range(0)));
    for (auto _ : state) {
        // A new document per iteration also brings a new memory pool; a reused one would keep the
        // strings of earlier parses.
        rapidjson::Document d;
        d.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(d.HasParseError());
    }
    setBytes(state, text.size());
}

void ParseSimdjson(benchmark::State &state)
{
    const std::string &text = reply(int(state.range(0)));
    // simdjson may read past the end of its input, so the text is copied once, untimed, into a
    // buffer with spare bytes.
    const simdjson::padded_string padded(text);
    // Kept across iterations so its buffers are reused. The root element points into them and is
    // valid only until the next parse.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        const auto error = parser.parse(padded).get(root);
        benchmark::DoNotOptimize(error);
    }
    setBytes(state, text.size());
}

void SerializeOrvandel(benchmark::State &state)
{
    const std::string &text = reply(int(state.range(0)));
    JsonDocument d;
    // Parsed once before the loop, so only the writing is timed.
    d.parse(QByteArray::fromStdString(text));
    for (auto _ : state) {
        QByteArray out = d.toJsonUtf8();
        benchmark::DoNotOptimize(out.data());
    }
    setBytes(state, text.size());
}

void SerializeNlohmann(benchmark::State &state)
{
    const std::string &text = reply(int(state.range(0)));
    const nlohmann::json j = nlohmann::json::parse(text);
    for (auto _ : state) {
        std::string out = j.dump();
        benchmark::DoNotOptimize(out.data());
    }
    setBytes(state, text.size());
}

void SerializeRapidJson(benchmark::State &state)
{
    const std::string &text = reply(int(state.range(0)));
    rapidjson::Document d;
    d.Parse(text.c_str(), text.size());
    for (auto _ : state) {
        // The writer appends, so a shared buffer would collect the output of every iteration; a
        // new one also puts its growth into the timing.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        d.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    setBytes(state, text.size());
}

// What a list page does with a reply: every cell of every row read as text.
void ReadCellsOrvandel(benchmark::State &state)
{
    const std::string &text = reply(int(state.range(0)));
    JsonDocument d;
    d.parse(QByteArray::fromStdString(text));
    // The column names come from the first row only, which suffices because listReply gives every
    // row the same keys.
    const QStringList columns = d.keys("data[0]");
    for (auto _ : state) {
        // Splitting the reply into row documents is timed along with the cell reads.
        const QList<JsonDocument> rows = d.children("data");
        for (const JsonDocument &row : rows)
            for (const QString &c : columns)
                benchmark::DoNotOptimize(row.getText(c));
    }
}

} // namespace

// Only 50 and 5000 may be used as arguments, since reply() knows no other sizes.
BENCHMARK(ParseOrvandel)->Arg(50)->Arg(5000);
BENCHMARK(ParseNlohmann)->Arg(50)->Arg(5000);
BENCHMARK(ParseRapidJson)->Arg(50)->Arg(5000);
BENCHMARK(ParseSimdjson)->Arg(50)->Arg(5000);
BENCHMARK(SerializeOrvandel)->Arg(50)->Arg(5000);
BENCHMARK(SerializeNlohmann)->Arg(50)->Arg(5000);
BENCHMARK(SerializeRapidJson)->Arg(50)->Arg(5000);
BENCHMARK(ReadCellsOrvandel)->Arg(50)->Arg(5000);

BENCHMARK_MAIN();
