#include "toolkit/JsonRowsAside.h"

#include <utility>

namespace {

// A tree of values built from parser events, as the library's own tree builder does it.
struct Tree {
    Json root;
    std::vector<Json*> open;  // the containers being filled, innermost last
    Json* member = nullptr;   // the member of the innermost map that its last key named

    Json* place(Json&& value)
    {
        if (open.empty()) {
            root = std::move(value);
            return &root;
        }
        Json* inner = open.back();
        if (inner->is_array()) {
            auto& items = inner->get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        *member = std::move(value);
        return member;
    }
    void key(std::string& name) { member = &(*open.back())[std::move(name)]; }
    void start(Json&& container) { open.push_back(place(std::move(container))); }
    void end() { open.pop_back(); }
};

// Parser events: the answer's tree, except within the list set aside, whose elements are built
// one at a time in a tree of their own.
class RowsAsideBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit RowsAsideBuilder(const JsonRowsAside& aside) : m_aside(aside) {}

    Json take() { return std::move(m_answer.root); }

    bool null() { return value(Json()); }
    bool boolean(bool v) { return value(Json(v)); }
    bool number_integer(number_integer_t v) { return value(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return value(Json(v)); }
    bool number_float(number_float_t v, const string_t&) { return value(Json(v)); }
    bool string(string_t& v) { return value(Json(std::move(v))); }
    bool binary(binary_t&) { return false; }  // no JSON text holds one

    bool start_object(std::size_t)
    {
        if (m_inList) {
            m_row.start(Json::object());
            return true;
        }
        // A map continues the path when the path led to it (the top counts as led to).
        const bool onPath = m_answer.open.empty() || m_next;
        m_answer.start(Json::object());
        m_onPath.push_back(onPath);
        m_next = false;
        return true;
    }
    bool key(string_t& name)
    {
        if (m_inList) {
            m_row.key(name);
            return true;
        }
        const std::size_t depth = m_answer.open.size() - 1;
        m_next = m_onPath.back() && depth < m_aside.path.size() && name == m_aside.path[depth];
        m_answer.key(name);
        return true;
    }
    bool end_object()
    {
        if (m_inList)
            return closeInRow();
        m_answer.end();
        m_onPath.pop_back();
        return true;
    }
    bool start_array(std::size_t)
    {
        if (m_inList) {
            m_row.start(Json::array());
            return true;
        }
        if (m_next && m_answer.open.size() == m_aside.path.size()) {
            // The list set aside: an empty list stands in the answer, its elements go out.
            m_answer.place(Json::array());
            m_next = false;
            m_inList = true;
            if (m_aside.begin)
                m_aside.begin();
            return true;
        }
        m_answer.start(Json::array());
        m_onPath.push_back(false);
        m_next = false;
        return true;
    }
    bool end_array()
    {
        if (m_inList) {
            if (m_row.open.empty()) {
                m_inList = false;  // the end of the list set aside
                return true;
            }
            return closeInRow();
        }
        m_answer.end();
        m_onPath.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

private:
    bool value(Json&& v)
    {
        if (!m_inList) {
            m_answer.place(std::move(v));
            m_next = false;
            return true;
        }
        if (m_row.open.empty())
            handOut(std::move(v));
        else
            m_row.place(std::move(v));
        return true;
    }
    bool closeInRow()
    {
        m_row.end();
        if (m_row.open.empty())
            handOut(m_row.take());
        return true;
    }
    void handOut(Json&& element)
    {
        if (m_aside.row)
            m_aside.row(std::move(element));
    }

    const JsonRowsAside& m_aside;
    Tree m_answer;
    std::vector<bool> m_onPath;  // per open container of the answer: whether the path runs through it
    bool m_next = false;         // the value that comes next lies on the path
    bool m_inList = false;
    struct RowTree : Tree {
        Json take() { return std::move(root); }
    } m_row;
};

}  // namespace

namespace JsonUtil {

Json parse(const QByteArray& bytes, const JsonRowsAside& aside)
{
    RowsAsideBuilder builder(aside);
    const char* first = bytes.constData();
    if (!Json::sax_parse(first, first + bytes.size(), &builder))
        return Json(Json::value_t::discarded);
    return builder.take();
}

}  // namespace JsonUtil
