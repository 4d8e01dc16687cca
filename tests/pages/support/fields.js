// The fields of a result that a case names: a case lists only what it is about.
export function fieldsNamed(actual, expected) {
    return Object.fromEntries(Object.keys(expected).map((key) => [key, actual[key]]));
}
