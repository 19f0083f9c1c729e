#pragma once
// The app store's in-app review service, as a stand-in: asking for a review flow answers a
// frame later, with the review information or an error (a setting); launching the flow ends a
// frame after that. Whether the store would show anything is its own affair. Every call and
// answer is announced on `reviewEvent` for the trace and tests.

#include "engine/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine::store {

/// What a review-flow request returns: the ticket that launching the flow needs.
struct ReviewInfo {
    std::uint64_t id = 0;
};

/// An answer that arrives in the frame after the call.
class ReviewOperation {
public:
    ReviewOperation(int askedInFrame, bool error, ReviewInfo info)
        : m_AskedInFrame(askedInFrame), m_Error(error), m_Info(info) {}
    bool isDone() const;
    bool hasError() const { return m_Error; }
    const ReviewInfo& result() const { return m_Info; }

private:
    int m_AskedInFrame;
    bool m_Error;
    ReviewInfo m_Info;
};

struct ReviewManager {
    static std::shared_ptr<ReviewOperation> RequestReviewFlow();
    static std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);
    /// Whether the store answers review-flow requests without an error (it does unless set).
    static void SetAvailable(bool available);

    static inline Event<const std::string&> reviewEvent;
};

}  // namespace engine::store
