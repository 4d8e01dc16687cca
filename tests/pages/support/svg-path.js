// Checks SVG path data the way a renderer reads it: every command has whole groups of numbers, the
// path starts with a move, and every end and control point lies inside the drawing's box. A typo in a
// hand-drawn path otherwise only shows as a missing or broken icon.
import assert from "node:assert/strict";

const TOKEN = /[MmLlHhVvCcSsQqTtAaZz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|[\s,]+/gy;
const ARITY = {
    M: 2,
    L: 2,
    T: 2,
    H: 1,
    V: 1,
    C: 6,
    S: 4,
    Q: 4,
    A: 7,
    Z: 0
};

function tokens(data, name) {
    const list = [];
    TOKEN.lastIndex = 0;
    while (TOKEN.lastIndex < data.length) {
        const start = TOKEN.lastIndex;
        const match = TOKEN.exec(data);
        assert.ok(match, `${name}: unreadable path data at ${start}: ${data.slice(start, start + 12)}`);
        if (!/^[\s,]+$/.test(match[0])) {
            list.push(/[a-z]/i.test(match[0]) ? match[0] : Number(match[0]));
        }
    }
    return list;
}

// The points (x, y pairs) one command segment reaches, absolute.
function points(command, args, current) {
    const relative = command === command.toLowerCase();
    const [ox, oy] = relative ? current : [0, 0];
    switch (command.toUpperCase()) {
    case "H":
        return [[args[0] + ox, current[1]]];
    case "V":
        return [[current[0], args[0] + oy]];
    case "A":
        return [[args[5] + ox, args[6] + oy]];
    default: {
        const list = [];
        for (let i = 0; i < args.length; i += 2) {
            list.push([args[i] + ox, args[i + 1] + oy]);
        }
        return list;
    }
    }
}

export function checkPathData(data, width, height, name) {
    const list = tokens(data, name);
    assert.ok(/^[Mm]$/.test(list[0]), `${name}: path must start with a move`);
    let current = [0, 0];
    let subpathStart = [0, 0];
    let index = 0;
    while (index < list.length) {
        let command = list[index++];
        assert.equal(typeof command, "string", `${name}: number where a command belongs`);
        const arity = ARITY[command.toUpperCase()];
        if (arity === 0) {
            current = subpathStart;
            continue;
        }
        let first = true;
        do {
            const args = list.slice(index, index + arity);
            assert.ok(args.length === arity && args.every((v) => typeof v === "number"),
                `${name}: ${command} needs ${arity} numbers`);
            index += arity;
            const reached = points(command, args, current);
            for (const [x, y] of reached) {
                assert.ok(x >= 0 && x <= width && y >= 0 && y <= height, `${name}: point ${x},${y} outside the box`);
            }
            current = reached[reached.length - 1];
            if (first && command.toUpperCase() === "M") {
                subpathStart = current;
                command = command === "M" ? "L" : "l";
            }
            first = false;
        } while (typeof list[index] === "number");
    }
}
