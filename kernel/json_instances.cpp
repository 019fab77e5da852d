// The one explicit instantiation of the JSON value and its printer that json_text.h declares.

#include "kernel/json_text.h"

template class nlohmann::basic_json<nlohmann::ordered_map>;
template class nlohmann::detail::serializer<nlohmann::ordered_json>;
