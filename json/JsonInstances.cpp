/*
 * Compiles the JSON templates that JsonInstances.h declares extern. Each line here must match a
 * declaration there, template arguments included, or a file relying on that declaration may fail
 * to link.
 */
#include "JsonInstances.h"

template class nlohmann::basic_json<nlohmann::ordered_map>;
template class nlohmann::detail::lexer<nlohmann::ordered_json, nlohmann::detail::iterator_input_adapter<const char*>>;
template class nlohmann::detail::parser<nlohmann::ordered_json, nlohmann::detail::iterator_input_adapter<const char*>>;
// A std::string is parsed through its own iterator type, which makes a different lexer and parser
// from the const char* pair above.
template class nlohmann::detail::lexer<nlohmann::ordered_json,
                                       nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>;
template class nlohmann::detail::parser<nlohmann::ordered_json,
                                        nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>;
template class nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json>;
// This variant serves parsing with a filter callback.
template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::ordered_json>;
template class nlohmann::detail::serializer<nlohmann::ordered_json>;
