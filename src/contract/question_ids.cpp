#include "contract/question_ids.h"

namespace k72058 {

namespace {

constexpr PublicQuestion kPublicQuestions[] = {
    {401, "{3CC742FC-4661-4C22-9E5F-9988E7D1BD10}", "{8E328A50-772D-43EE-8993-B5141E4BB5EC}"},
    {402, "{E2293F05-C4E1-4055-856E-F00284176043}", "{39DFADDD-6934-4BC3-9825-484546BB06A5}"},
    {403, "{119F509F-BE70-467F-AA54-713283592E94}", "{B6879525-3D6C-4F43-8142-7A0DD871BFA1}"},
    {404, "{EF9D11E5-F315-4278-A29D-0146D06E1781}", "{5E122C6C-7273-4809-8834-8CFB4CF1D153}"},
    {405, "{1CC578DF-49DE-4082-A845-2FDE8DE74171}", "{D058AD7D-7A87-4B5D-97E3-AE9F8EDBFE8B}"},
    {406, "{0DD0093D-27E9-44DA-9821-E808E5ECDE60}", "{C73A54F6-F453-4795-8867-9390D9622D16}"},
    {407, "{49A2928E-F7D1-4ADB-87E2-A102FF4F6ED7}", "{9489E8F5-4D9C-475A-A50B-1C54E224C875}"},
    {408, "{A39625FA-AA84-4786-9356-758F3BBC94CB}", "{1D2D2D08-CAC1-4D73-ABA1-3D3B83C2BB4C}"},
    {409, "{36A51B1A-FC23-4FC4-BD68-008E6C2E5B15}", "{77E3297F-851D-4CE2-9E4E-C223C2A11F03}"},
    {410, "{0EC81759-FF5C-4093-87D9-1F14D246637D}", "{D3DD28EB-EA0C-455C-A268-F69BCAFDF7F8}"},
};

}  // namespace

std::span<const PublicQuestion> publicQuestions() {
  return kPublicQuestions;
}

std::optional<QuestionIds> questionIds(int32_t number) {
  for (const auto& q : kPublicQuestions)
    if (q.number == number) return QuestionIds{ole::Guid::of(q.clsid), ole::Guid::of(q.iid)};
  return std::nullopt;
}

}  // namespace k72058
