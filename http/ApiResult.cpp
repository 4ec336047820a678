#include "http/ApiResult.h"

#include <cerrno>
#include <cstdlib>

namespace ApiResultDetail {

long long readCode(const Json& answer)
{
    auto it = answer.find("code");
    if (it == answer.end())
        return -1;
    if (it->is_number_integer())
        return it->is_number_unsigned() && it->get<unsigned long long>() > 0x7fffffffffffffffULL ? -1 : it->get<long long>();
    if (!it->is_string())
        return -1;
    // Only a plain decimal integer counts; "12.0", " 12" or an overflow do not.
    const std::string& text = it->get_ref<const std::string&>();
    if (text.empty() || text.size() > 20)
        return -1;
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size())
        return -1;
    for (size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9')
            return -1;
    }
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE)
        return -1;
    return value;
}

std::optional<QString> readMsg(const Json& answer)
{
    auto it = answer.find("msg");
    if (it == answer.end() || it->is_null())
        return std::nullopt;
    return JsonUtil::displayText(*it);
}

}  // namespace ApiResultDetail
