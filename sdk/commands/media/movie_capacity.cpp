#include "media/movie_capacity.h"

#include <string>

#include "image/dataset_reader.h"
#include "media/text_fields.h"

namespace commands {

uint32_t SplitMovieCapacity(const uint8_t* data, size_t received, char* cf, char* sd, char* ssd) {
  constexpr uint32_t kBadValue = 4;
  DatasetReader r(data, received);
  std::string text;
  if (!r.ptpString(text)) return kBadValue;
  char* outputs[3] = {cf, sd, ssd};
  for (unsigned i = 0; i < 3; ++i) {
    const auto field = NonEmptyField(text, ',', i);
    if (!field || !outputs[i]) return kBadValue;
    CopyTerminated(outputs[i], kMovieCapacityTextSize, std::string(*field));
  }
  return 0;
}

}  // namespace commands
