// Reading, deleting and writing images through the handle's object queues (block 0x31xx).
#include "image/camera_command_read_image.h"
#include "module/frame.h"
#include "module/sdk_functions.h"

namespace {

constexpr long kImageQueue = 0;
constexpr long kThumbnailQueue = 1;

long ReadImage(int api, const char* name, ZSDK_CameraHandle h, SDK_ImageInformation* info, unsigned char* data,
               long size, long selector) {
  return module::Exported(name, h, [&] {
    CCameraCommandReadImage command(api, h);
    command.m_pImageInformation = info;
    command.m_pData = data;
    command.m_DataSize = size;
    command.m_Selector = selector;
    return module::RunCommand(command);
  });
}

long WriteImage(int api, const char* name, ZSDK_CameraHandle h, SDK_ImageInformation* info, unsigned char* data,
                long size) {
  return module::Exported(name, h, [&] {
    CCameraCommandWriteImage command(api, h);
    command.m_pWriteImageInformation = info;
    command.m_pData = data;
    command.m_dataSize = size;
    return module::RunCommand(command);
  });
}

}  // namespace

long SDK_ReadImageInfo(ZSDK_CameraHandle hCamera, long lThumbnail, SDK_ImageInformation* pImageInfo) {
  return ReadImage(CCameraCommandReadImage::API_READ_IMAGE_INFO, "ReadImageInfo", hCamera, pImageInfo, nullptr, 0,
                   lThumbnail);
}

long SDK_ReadImage(ZSDK_CameraHandle hCamera, unsigned char* pData, long dataSize) {
  return ReadImage(CCameraCommandReadImage::API_READ_IMAGE, "ReadImage", hCamera, nullptr, pData, dataSize,
                   kImageQueue);
}

long SDK_ReadThumbnail(ZSDK_CameraHandle hCamera, unsigned char* pData, long dataSize) {
  return ReadImage(CCameraCommandReadImage::API_READ_THUMBNAIL, "ReadThumbnail", hCamera, nullptr, pData, dataSize,
                   kThumbnailQueue);
}

long SDK_DeleteImage(ZSDK_CameraHandle hCamera) {
  return ReadImage(CCameraCommandReadImage::API_DELETE_IMAGE, "DeleteImage", hCamera, nullptr, nullptr, 0,
                   kImageQueue);
}

long SDK_ClearAllImage(ZSDK_CameraHandle hCamera) {
  return ReadImage(CCameraCommandReadImage::API_CLEAR_ALL_IMAGE, "ClearAllImage", hCamera, nullptr, nullptr, 0,
                   kImageQueue);
}

long SDK_WriteImageInfo(ZSDK_CameraHandle hCamera, SDK_ImageInformation* pImageInfo) {
  return WriteImage(CCameraCommandWriteImage::API_WRITE_IMAGE_INFO, "WriteImageInfo", hCamera, pImageInfo, nullptr,
                    0);
}

long SDK_WriteImage(ZSDK_CameraHandle hCamera, unsigned char* pData, long dataSize) {
  return WriteImage(CCameraCommandWriteImage::API_WRITE_IMAGE, "WriteImage", hCamera, nullptr, pData, dataSize);
}
