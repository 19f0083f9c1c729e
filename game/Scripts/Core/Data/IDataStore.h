#pragma once

namespace Core::Data {

/// A saved record's hooks; nothing calls them.
class IDataStore {
public:
    virtual ~IDataStore() = default;
    virtual void PreSave() = 0;
    virtual void PostLoad() = 0;
};

}  // namespace Core::Data
