// CDSImageTga: the TGA codec. Reads colour-mapped and true-colour images, raw or run-length
// packed, at 8 (indexes), 16, 24 and 32 bits, always into 32-bit pixels, top row first. Images
// it cannot read safely (a header past the data, indexes past the colour map, packed or raw data
// shorter than the image, sides above the library's limits) are refused with kImageMalformed;
// image types it does not know leave the block as prepared and report success.
#pragma once

#include "skin/image/ds_image_base.h"

namespace skin {

class CDSImageTga : public CDSImageBase {
public:
    CDSImageTga();
    int GetFormatInfo(DSImageFormat* record) override;
    int ReadInfo(DSImageInfo* info, DSImageHandle* handle) override;
    int Decode(DSImageRequest* request, DSImageHandle* handle) override;
    int Encode(DSImageHandle* handle, const DSImageWrite* image) override;
};

}  // namespace skin
