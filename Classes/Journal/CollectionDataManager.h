#pragma once
// The collection book's lists, one per kind, made from the catalogues and the diary and kept until
// dropped. The entries belong to the manager.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BroloFramework/SingleTon.h"
#include "Journal/CollectionInfo.h"

class CollectionDataManager : public SingleTon<CollectionDataManager> {
public:
    CollectionDataManager() = default;
    ~CollectionDataManager() override;

    // The cached list of the kind, built on the first request; a kind outside 1 to 4 is an empty list.
    std::vector<CollectionInfo*> getCollectionDataByType(CollectionType type);
    // Drops the kind's list and builds it again, so owned states bought since are shown.
    std::vector<CollectionInfo*> rebuildCollectionData(CollectionType type);
    // 0 until the kind has been requested.
    int getCollectionTotalCount(CollectionType type) const;
    // Owned entries of the list returned last.
    int getUnlockedCollectionCount() const { return ownedCount_; }
    // Type 0 drops every list. The pointers handed out before are freed with their list.
    void clearCachedData(int type);

private:
    using Entries = std::vector<std::unique_ptr<CollectionInfo>>;
    static std::string cacheKey(int type);
    static Entries build(CollectionType type);

    std::map<std::string, Entries> cache_;
    int ownedCount_ = 0;
};
