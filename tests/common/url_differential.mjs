// Compares our URL parser (through url_dump) with Node's URL on every case of url_cases.json.
// Cases marked "refuse" are inputs we refuse on purpose even where browsers repair them; for
// those we check that we refused them for that reason. Cases with "standard_href" are where Node 20's
// URL departs from the URL Standard (dot segments, see ada-url/ada#935; the space before a query or
// fragment in an opaque path); there our href, and our pathname where one is given, must be the
// Standard's.
// Usage: node url_differential.mjs <url_dump> <url_cases.json>
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';

const [dump, casesPath] = process.argv.slice(2);
const cases = JSON.parse(readFileSync(casesPath, 'utf8'));
const ours = execFileSync(dump, [casesPath], { encoding: 'utf8', maxBuffer: 64 << 20 })
    .trimEnd()
    .split('\n')
    .map((line) => JSON.parse(line));

const refusalTexts = {
    'backslash': 'backslash in URL',
    'tab-or-newline': 'tab or line break in URL',
    'international-host': 'international host name in URL',
};
const fields = ['href', 'protocol', 'username', 'password', 'host', 'hostname', 'port', 'pathname', 'search',
    'hash', 'origin'];

const mismatches = [];
const refusals = Object.fromEntries(Object.keys(refusalTexts).map((name) => [name, 0]));
let agreed = 0;
let standardOverNode = 0;

function nodeComponents(url) {
    return Object.fromEntries([['ok', true], ...fields.map((field) => [field, url[field]])]);
}

function nodeParse(input, base) {
    try {
        return nodeComponents(base === undefined ? new URL(input) : new URL(input, base));
    } catch {
        return { ok: false };
    }
}

function nodeHostChange(input, host) {
    try {
        const url = new URL(input);
        url.hostname = host;
        return nodeComponents(url);
    } catch {
        return { ok: false };
    }
}

function differences(mine, theirs) {
    if (mine.ok !== theirs.ok)
        return [`ours ${mine.ok ? 'parsed' : `refused (${mine.failure})`}, Node ${theirs.ok ? 'parsed' : 'refused'}`];
    if (!mine.ok)
        return [];
    return fields.filter((field) => mine[field] !== theirs[field])
        .map((field) => `${field}: ours ${JSON.stringify(mine[field])}, Node ${JSON.stringify(theirs[field])}`);
}

function check(label, mine, theirs) {
    const found = differences(mine, theirs);
    if (found.length === 0)
        agreed++;
    else
        mismatches.push(`${label}\n    ${found.join('\n    ')}`);
}

let line = 0;
for (const entry of cases.urls) {
    const mine = ours[line++];
    const label = `${JSON.stringify(entry.input)}${entry.base === undefined ? '' : ` against ${JSON.stringify(entry.base)}`}`;
    if (entry.standard_href !== undefined) {
        const pathname = entry.standard_pathname ?? mine.pathname;
        if (mine.href === entry.standard_href && mine.pathname === pathname)
            standardOverNode++;
        else
            mismatches.push(`${label}\n    expected ${JSON.stringify(entry.standard_href)}, ours ${JSON.stringify(mine)}`);
    } else if (entry.refuse === undefined) {
        check(label, mine, nodeParse(entry.input, entry.base));
    } else if (!(entry.refuse in refusalTexts)) {
        mismatches.push(`${label}\n    unknown refusal class ${entry.refuse}`);
    } else if (mine.ok || mine.failure !== refusalTexts[entry.refuse]) {
        mismatches.push(`${label}\n    expected refusal "${refusalTexts[entry.refuse]}", ours ${JSON.stringify(mine)}`);
    } else {
        refusals[entry.refuse]++;
    }
}
for (const entry of cases.host_changes) {
    const mine = ours[line++];
    check(`${JSON.stringify(entry.input)} with host ${JSON.stringify(entry.host)}`, mine,
        nodeHostChange(entry.input, entry.host));
}
for (const form of cases.forms) {
    const mine = ours[line++];
    // URLSearchParams drops one leading "?", which the form parser itself keeps.
    const theirs = [...new URLSearchParams(`?${form}`)];
    if (JSON.stringify(mine) === JSON.stringify(theirs))
        agreed++;
    else
        mismatches.push(`form ${JSON.stringify(form)}\n    ours ${JSON.stringify(mine)}, Node ${JSON.stringify(theirs)}`);
}

if (line !== ours.length)
    mismatches.push(`url_dump printed ${ours.length} lines for ${line} cases`);
for (const mismatch of mismatches)
    console.log(`MISMATCH ${mismatch}`);
const refused = Object.entries(refusals).map(([name, count]) => `${name} ${count}`).join(', ');
console.log(`${agreed} cases agree with Node, ${mismatches.length} differ; ${standardOverNode} follow the URL Standard`
    + ` where Node 20 does not; refused on purpose: ${refused}`);
process.exitCode = mismatches.length === 0 ? 0 : 1;
