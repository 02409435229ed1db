// CImageHelper: an image named by a file, a bitmap resource of a module or
// an entry of an image list, loaded on first use. Copies share the loaded
// image; a move hands it over.
#pragma once

#include <memory>

#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class CImage;
class CImageList;

class TRESK_API CImageHelper {
public:
    CImageHelper() = default;
    CImageHelper(const CImageHelper&) = default;
    CImageHelper& operator=(const CImageHelper&) = default;
    CImageHelper(CImageHelper&& other) noexcept;
    CImageHelper& operator=(CImageHelper&& other) noexcept;
    ~CImageHelper() = default;

    // Whether an image source is set: a path, an image list with an index of
    // 0 or more, or a resource id above 0.
    bool IsValid() const;
    // Names the file (dropping the loaded image when the path differs, by
    // case) and loads it.
    bool Load(const CFilePath& path);
    // Loads the image from its source unless it is loaded: true when it is
    // (or when an image list is set, which the caller draws from), false
    // when nothing could be loaded; a later call tries again.
    bool PostLoad() const;
    // The loaded image; null before PostLoad succeeded.
    CImage* GetImage() const { return m_pImage.get(); }

    // The loaded image, shared by copies.
    mutable std::shared_ptr<CImage> m_pImage;
    CFilePath m_path;
    const CImageList* m_pImageList = nullptr;
    int m_nImageIndex = -1;
    UINT m_nResourceId = 0;
    HINSTANCE m_hResourceModule = nullptr;
};
