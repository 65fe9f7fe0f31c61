#pragma once
// The scrambled model-name table (format in platform/product_name.h). Pass an entry with its size to
// DecodeProductName; the comments say which model each entry names.
#include <cstdint>

extern const unsigned char PRODUCT_ID_001[];  // Tavio
extern const unsigned char PRODUCT_ID_002[];  // Marnel
extern const unsigned char PRODUCT_ID_003[];  // Selka
extern const unsigned char PRODUCT_ID_004[];  // Wenda
extern const unsigned char PRODUCT_ID_005[];  // Orvin
extern const unsigned char PRODUCT_ID_006[];  // Caldo
extern const unsigned char PRODUCT_ID_007[];  // Bressa
extern const unsigned char PRODUCT_ID_008[];  // Luvra
extern const unsigned char PRODUCT_ID_009[];  // Ketto
extern const unsigned char PRODUCT_ID_010[];  // Vorel
extern const unsigned char PRODUCT_ID_011[];  // Fenmar
extern const unsigned char PRODUCT_ID_012[];  // Jaspo
extern const unsigned char PRODUCT_ID_013[];  // Quillon
extern const unsigned char PRODUCT_ID_014[];  // Pelun
extern const unsigned char PRODUCT_ID_015[];  // Drisk
extern const unsigned char PRODUCT_ID_016[];  // Hadra
extern const unsigned char PRODUCT_ID_017[];  // Imber
extern const unsigned char PRODUCT_ID_018[];  // Nolvo
extern const unsigned char PRODUCT_ID_019[];  // Rusca
extern const unsigned char PRODUCT_ID_020[];  // Zenta
extern const unsigned char PRODUCT_ID_021[];  // Zenta S
extern const unsigned char PRODUCT_ID_022[];  // Gallo II
extern const unsigned char PRODUCT_ID_023[];  // Tavio Mark II
extern const std::uint32_t PRODUCT_ID_001_SIZE;
extern const std::uint32_t PRODUCT_ID_002_SIZE;
extern const std::uint32_t PRODUCT_ID_003_SIZE;
extern const std::uint32_t PRODUCT_ID_004_SIZE;
extern const std::uint32_t PRODUCT_ID_005_SIZE;
extern const std::uint32_t PRODUCT_ID_006_SIZE;
extern const std::uint32_t PRODUCT_ID_007_SIZE;
extern const std::uint32_t PRODUCT_ID_008_SIZE;
extern const std::uint32_t PRODUCT_ID_009_SIZE;
extern const std::uint32_t PRODUCT_ID_010_SIZE;
extern const std::uint32_t PRODUCT_ID_011_SIZE;
extern const std::uint32_t PRODUCT_ID_012_SIZE;
extern const std::uint32_t PRODUCT_ID_013_SIZE;
extern const std::uint32_t PRODUCT_ID_014_SIZE;
extern const std::uint32_t PRODUCT_ID_015_SIZE;
extern const std::uint32_t PRODUCT_ID_016_SIZE;
extern const std::uint32_t PRODUCT_ID_017_SIZE;
extern const std::uint32_t PRODUCT_ID_018_SIZE;
extern const std::uint32_t PRODUCT_ID_019_SIZE;
extern const std::uint32_t PRODUCT_ID_020_SIZE;
extern const std::uint32_t PRODUCT_ID_021_SIZE;
extern const std::uint32_t PRODUCT_ID_022_SIZE;
extern const std::uint32_t PRODUCT_ID_023_SIZE;
