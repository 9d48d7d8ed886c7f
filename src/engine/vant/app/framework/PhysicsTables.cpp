#include "engine/vant/app/framework/PhysicsTables.h"

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/ParseFloat.h"
#include "vuz/vant/base/StringUtils.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderKvp.h"

namespace Vant {
namespace {

constexpr const char* kPhysicsTablesLocation = "engine/vant/app/framework/Framework";

void ReportPhysicsRow(UtfStringView source, std::size_t line, const UtfString& problem) {
    UtfString text("[WARNING] ");
    text.append(source);
    text += UtfString::Format(":%u: ", static_cast<unsigned>(line));
    text += problem;
    Log(text.c_str(), kPhysicsTablesLocation);
}

// Lines without their ends ("\n" or "\r\n"); a text ending in a line break has no empty last line.
Vector<UtfStringView> SplitPhysicsLines(UtfStringView text) {
    Vector<UtfStringView> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text.data()[end] != '\n')
            ++end;
        std::size_t length = end - start;
        if (length > 0 && text.data()[start + length - 1] == '\r')
            --length;
        lines.push_back(UtfStringView(text.data() + start, length));
        start = end + 1;
    }
    return lines;
}

std::int32_t PhysicsPairFlags(UtfStringView cell) {
    Vector<UtfString> words;
    StringUtils::Split(words, cell, "|", true);
    std::int32_t flags = 0;
    for (const UtfString& word : words) {
        if (word == "notify")
            flags |= kPhysicsPairNotify;
        else if (word == "modify")
            flags |= kPhysicsPairModify;
        else if (word == "collide")
            flags |= kPhysicsPairCollide;
        else if (word == "ccd")
            flags |= kPhysicsPairCcd;
    }
    return flags;
}

} // namespace

PhysicsTables PhysicsTables::MakeBuiltIn() {
    PhysicsTables tables;
    tables.groupNames.reserve(32);
    tables.pairs.reserve(1024);
    tables.groupNames.push_back(UtfString("default"));
    tables.pairs.push_back({UtfString("default"), UtfString("default"), kPhysicsPairNotify | kPhysicsPairCollide});
    PhysicsMaterial material;
    material.name = "default";
    material.staticFriction = 0.5f;
    material.dynamicFriction = 0.5f;
    material.restitution = 0.5f;
    material.density = 2500.0f;
    material.buoyancy = 1.0f;
    tables.materials.push_back(material);
    return tables;
}

bool ParseCollisionMatrix(UtfStringView text, UtfStringView source, Vector<UtfString>& groupNames,
                          Vector<PhysicsGroupPair>& pairs) {
    const Vector<UtfStringView> lines = SplitPhysicsLines(text);
    if (lines.empty() || lines[0].empty()) {
        ReportPhysicsRow(source, 1, UtfString("no header line; the collision matrix is not used"));
        return false;
    }
    groupNames.clear();
    pairs.clear();
    Vector<UtfString> header;
    StringUtils::Split(header, lines[0], ",", false);
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::size_t lineNumber = index + 1;
        if (lines[index].empty())
            continue;
        Vector<UtfString> cells;
        StringUtils::Split(cells, lines[index], ",", false);
        if (cells[0].empty()) {
            ReportPhysicsRow(source, lineNumber, UtfString("row without a group name skipped"));
            continue;
        }
        if (cells.size() > header.size()) {
            ReportPhysicsRow(source, lineNumber,
                             UtfString::Format("row `%s` has %u cells, the header %u; row skipped", cells[0].c_str(),
                                               static_cast<unsigned>(cells.size()),
                                               static_cast<unsigned>(header.size())));
            continue;
        }
        groupNames.push_back(cells[0]);
        for (std::size_t k = 1; k < cells.size(); ++k)
            pairs.push_back({cells[0], header[k], PhysicsPairFlags(cells[k])});
    }
    return true;
}

bool ParsePhysicsMaterials(UtfStringView text, UtfStringView source, Vector<PhysicsMaterial>& materials) {
    PTree tree;
    ReadKvpText(text, source, tree);
    const PTree* node = tree.FindChild("PhysicsMaterials");
    if (!node) {
        UtfString line("[WARNING] ");
        line.append(source);
        line += ": no PhysicsMaterials block; the materials are not used";
        Log(line.c_str(), kPhysicsTablesLocation);
        return false;
    }
    materials.clear();
    std::size_t index = 0;
    for (const PTree::Entry& entry : *node) {
        ++index;
        const PTree& child = entry.second;
        PhysicsMaterial material;
        material.name = child.GetString("name", material.name);
        material.frictionCombineMode = child.GetString("friction_combine_mode", material.frictionCombineMode);
        material.restitutionCombineMode = child.GetString("restitution_combine_mode", material.restitutionCombineMode);
        struct NumberKey {
            const char* key;
            float* value;
        };
        const NumberKey numbers[] = {{"density", &material.density},
                                     {"static_friction", &material.staticFriction},
                                     {"dynamic_friction", &material.dynamicFriction},
                                     {"restitution", &material.restitution},
                                     {"buoyancy", &material.buoyancy}};
        bool valid = true;
        for (const NumberKey& number : numbers) {
            const PTree* value = child.FindChild(number.key);
            if (value && !ParseFloat(value->GetValue(), *number.value)) {
                UtfString line("[WARNING] ");
                line.append(source);
                line += UtfString::Format(": material %u `%s`: %s `%s` is no number; material skipped",
                                          static_cast<unsigned>(index), material.name.c_str(), number.key,
                                          value->GetValue().c_str());
                Log(line.c_str(), kPhysicsTablesLocation);
                valid = false;
                break;
            }
        }
        if (valid)
            materials.push_back(std::move(material));
    }
    return true;
}

} // namespace Vant
