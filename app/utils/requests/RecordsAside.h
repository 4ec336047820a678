#pragma once

#include "model/JsonRead.h"
#include "toolkit/Json.h"
#include "toolkit/JsonRowsAside.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The rows of one list answer read into records where the answer is decoded (pass `reader()` to
// HttpsClient::get): a worker reads a long answer's rows, so the window's thread only takes the
// finished records, and no JSON value of a row outlives its own reading.
//
//     RecordsAside<SupplierDTO> rows({"data", "list"}, &SupplierDTO::fromJson);
//     HttpsClient::get(address, query, rows.reader()).then(this, [rows](const Json& answer) mutable {
//         ... if the answer holds a list there: std::vector<SupplierDTO> page = rows.take();
//     });
//
// One instance serves one request. take() is called on the window's thread after the request's
// future has settled, never before: until then a worker may still be filling it.
template <class Row>
class RecordsAside {
public:
    // `read` turns one element (a map) into a record and throws JsonRead::ParseError on one of the
    // wrong shape; it runs on a worker, so it touches nothing but the element.
    RecordsAside(std::vector<std::string> path, std::function<Row(const Json&)> read) : m_state(std::make_shared<State>())
    {
        auto aside = std::make_shared<JsonRowsAside>();
        aside->path = std::move(path);
        aside->begin = [state = m_state] {
            state->rows.clear();
            state->fault.reset();
        };
        aside->row = [state = m_state, read = std::move(read)](Json&& element) {
            if (state->fault)
                return;  // the page has failed: the rest is not worth reading
            try {
                if (!element.is_object())
                    throw JsonRead::ParseError("not a map in a list of records");
                state->rows.push_back(read(element));
            } catch (const std::exception& e) {
                state->fault = e.what();
            } catch (...) {
                state->fault = "a record that cannot be read";
            }
        };
        m_reader = std::move(aside);
    }

    std::shared_ptr<const JsonRowsAside> reader() const { return m_reader; }

    // The records of the list, in the answer's order (none if the answer held no list there).
    // Throws JsonRead::ParseError when an element was no map or a record of the wrong shape: the
    // whole list counts as unread then.
    std::vector<Row> take()
    {
        if (m_state->fault)
            throw JsonRead::ParseError(*m_state->fault);
        return std::exchange(m_state->rows, {});
    }

private:
    struct State {
        std::vector<Row> rows;
        std::optional<std::string> fault;
    };
    std::shared_ptr<State> m_state;
    std::shared_ptr<const JsonRowsAside> m_reader;
};
