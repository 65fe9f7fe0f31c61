#pragma once
// The row kinds of a module's row table (sdk/variants/<family>/<module>.rows). A row names one
// exported function; ROW puts it in the API info table, NOROW exports it without a row.
//
//   CAP(ROW, code, SDK_Name, property, TYPE)        standard capability query    "Cpp"
//   RANGE_CAP(ROW, code, SDK_Name, property, TYPE)  range-expanding query        "Cpp"
//   SET(ROW, code, SDK_Name, property, TYPE)        recording integer setter     "Sl"
//   PLAIN_SET(ROW, code, SDK_Name, property, TYPE)  plain integer setter         "Sl"
//   GET(ROW, code, SDK_Name, property, TYPE)        integer getter               "Gp"
//   CONV_SET(ROW, code, SDK_Name, Class, properties...)       converting class, set role   "Sl"
//   CONV_GET(ROW, code, SDK_Name, Class, properties...)       converting class, get role   "Gp"
//   FUNC(ROW, code, SDK_Name, "signature", properties...)     written by hand in sdk/module/blocks
//
// TYPE is a PTP data type name without its prefix (INT16, UINT16, ...). The properties after a
// class or signature are the device properties the function works on (0xFFFF: it needs none);
// only the front's API-support table reads them. A row file holds rows and comments only; it is
// included several times with different meanings of the kinds.
#define MODULE_ROW_KINDS(X) X(CAP) X(RANGE_CAP) X(SET) X(PLAIN_SET) X(GET) X(CONV_SET) X(CONV_GET) X(FUNC)

#define MODULE_SIGNATURE_CAP "Cpp"
#define MODULE_SIGNATURE_RANGE_CAP "Cpp"
#define MODULE_SIGNATURE_SET "Sl"
#define MODULE_SIGNATURE_PLAIN_SET "Sl"
#define MODULE_SIGNATURE_GET "Gp"
#define MODULE_SIGNATURE_CONV_SET "Sl"
#define MODULE_SIGNATURE_CONV_GET "Gp"
