#pragma once
// The module's row table (the file MODULE_ROWS_FILE names) as tests read it: every exported
// function of the table, with and without a row in the API info table, in the table's order.
#include <string>
#include <vector>

#include "module/row_kinds.h"

namespace module_rows {

struct Row {
  bool listed;  // has a row in the API info table
  long code;
  std::string name;
  std::string signature;
};

inline const std::vector<Row>& All() {
#define ROW true
#define NOROW false
#define CAP(row, code, name, ...) {row, code, #name, MODULE_SIGNATURE_CAP},
#define RANGE_CAP(row, code, name, ...) {row, code, #name, MODULE_SIGNATURE_RANGE_CAP},
#define SET(row, code, name, ...) {row, code, #name, MODULE_SIGNATURE_SET},
#define PLAIN_SET(row, code, name, ...) {row, code, #name, MODULE_SIGNATURE_PLAIN_SET},
#define GET(row, code, name, ...) {row, code, #name, MODULE_SIGNATURE_GET},
#define CONV_SET(row, code, name, ...) {row, code, #name, MODULE_SIGNATURE_CONV_SET},
#define CONV_GET(row, code, name, ...) {row, code, #name, MODULE_SIGNATURE_CONV_GET},
#define FUNC(row, code, name, signature, ...) {row, code, #name, signature},
  static const std::vector<Row> rows = {
#include MODULE_ROWS_FILE
  };
#undef ROW
#undef NOROW
#undef CAP
#undef RANGE_CAP
#undef SET
#undef PLAIN_SET
#undef GET
#undef CONV_SET
#undef CONV_GET
#undef FUNC
  return rows;
}

}  // namespace module_rows
