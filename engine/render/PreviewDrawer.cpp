/*
 * Turns each draw call into a record appended to one list, so that the calls can be counted or
 * filtered by kind afterwards. Every Draw method goes through Add, directly or by way of AddMesh,
 * and then fills in the fields its kind uses; the rest keep their defaults.
 */
#include "engine/render/PreviewDrawer.h"

#include <algorithm>

namespace engine {

std::size_t PreviewRecorder::Count(Kind kind) const {
    return static_cast<std::size_t>(
        std::count_if(m_Calls.begin(), m_Calls.end(), [kind](const PreviewDrawCall& c) { return c.kind == kind; }));
}

std::vector<PreviewDrawCall> PreviewRecorder::Of(Kind kind) const {
    std::vector<PreviewDrawCall> out;
    for (const PreviewDrawCall& c : m_Calls)
        if (c.kind == kind) out.push_back(c);
    // These are copies, so they outlast Clear and later recording.
    return out;
}

PreviewDrawCall& PreviewRecorder::Add(Kind kind) {
    // The reference points into the vector and the next Add may reallocate it, so callers must
    // finish filling the record before adding another.
    PreviewDrawCall& call = m_Calls.emplace_back();
    call.kind = kind;
    // Taken by value now, so a later SetColor leaves earlier records alone.
    call.color = color();
    return call;
}

void PreviewRecorder::AddMesh(Kind kind, const ModelHandle& mesh, int subMesh, const Vector3& position,
                              const Quaternion& rotation, const Vector3& scale) {
    PreviewDrawCall& call = Add(kind);
    call.mesh = mesh;
    call.subMesh = subMesh;
    call.position = position;
    call.rotation = rotation;
    call.scale = scale;
}

void PreviewRecorder::DrawMesh(const ModelHandle& mesh, int subMesh, const Vector3& position,
                               const Quaternion& rotation, const Vector3& scale) {
    AddMesh(Kind::Mesh, mesh, subMesh, position, rotation, scale);
}

void PreviewRecorder::DrawWireMesh(const ModelHandle& mesh, int subMesh, const Vector3& position,
                                   const Quaternion& rotation, const Vector3& scale) {
    AddMesh(Kind::WireMesh, mesh, subMesh, position, rotation, scale);
}

void PreviewRecorder::DrawLine(const Vector3& from, const Vector3& to) {
    PreviewDrawCall& call = Add(Kind::Line);
    call.position = from;
    call.end = to;
}

void PreviewRecorder::DrawWireSphere(const Vector3& center, float radius) {
    PreviewDrawCall& call = Add(Kind::WireSphere);
    call.position = center;
    call.radius = radius;
}

void PreviewRecorder::DrawWireCube(const Vector3& center, const Vector3& size) {
    PreviewDrawCall& call = Add(Kind::WireCube);
    call.position = center;
    // A box has no field of its own for its size, so it shares the one meshes use for scale.
    call.scale = size;
}

}  // namespace engine
