// CImageHelper's loading from a file or a bitmap resource.
#include <tresk/controls/imaging/ImageHelper.h>

#include <utility>

#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/gdi/Icons.h>
#include <tresk/platform/ui/gdi/Image.h>

// Finds and caches one image: PostLoad tries the file first, then the bitmap resource, and
// otherwise reports whether an image list is set. Load only changes the path and drops a stale
// image before it calls PostLoad. The cached image is mutable, so the const PostLoad can fill it
// on first use. Moving empties the source's image pointer but copies its path and ids, so a
// moved-from helper can still load again.
CImageHelper::CImageHelper(CImageHelper&& other) noexcept
    : m_pImage(std::move(other.m_pImage)),
      m_path(other.m_path),
      m_pImageList(other.m_pImageList),
      m_nImageIndex(other.m_nImageIndex),
      m_nResourceId(other.m_nResourceId),
      m_hResourceModule(other.m_hResourceModule) {}

CImageHelper& CImageHelper::operator=(CImageHelper&& other) noexcept {
    if (this == &other) return *this;
    m_pImage = std::move(other.m_pImage);
    m_path = other.m_path;
    m_pImageList = other.m_pImageList;
    m_nImageIndex = other.m_nImageIndex;
    m_nResourceId = other.m_nResourceId;
    m_hResourceModule = other.m_hResourceModule;
    return *this;
}

bool CImageHelper::IsValid() const {
    return !m_path.IsEmpty() || (m_pImageList && m_nImageIndex >= 0) || m_nResourceId > 0;
}

bool CImageHelper::Load(const CFilePath& path) {
    // An unchanged path keeps the cached image, so repeated calls do not read the file again.
    if (path.Compare(m_path) != 0) {
        m_path = path;
        m_pImage.reset();
    }
    return PostLoad();
}

bool CImageHelper::PostLoad() const {
    if (!IsValid()) return false;
    if (m_pImage) return true;
    if (!m_path.IsEmpty()) {
        // The layer's reader hands out PNG pixels premultiplied with their
        // alpha already, as drawing takes them; premultiplying them again
        // would darken every translucent edge.
        auto image = std::make_shared<CImage>();
        if (image->Load(m_path) == S_OK) {
            m_pImage = std::move(image);
            return true;
        }
    }
    if (m_nResourceId > 0) {
        const HANDLE bitmap = LoadImageW(m_hResourceModule, MAKEINTRESOURCEW(m_nResourceId), IMAGE_BITMAP, 0, 0,
                                         LR_CREATEDIBSECTION);
        if (bitmap) {
            auto image = std::make_shared<CImage>();
            // Attach hands the bitmap to the CImage, which then deletes it; this function must not
            // free the handle.
            image->Attach(static_cast<HBITMAP>(bitmap));
            m_pImage = std::move(image);
            return true;
        }
    }
    return m_pImageList != nullptr;
}
