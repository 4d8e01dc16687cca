// Reads the pages' workspace table and prints, as one JSON object, the values that CMake writes
// into the native side's table (site/workspace_table.h.in) and into the page adapter of the
// workspace views: node workspace_table.mjs <workspace-table.js>
import path from "node:path";
import {pathToFileURL} from "node:url";

const ID = /^[a-z][a-z0-9-]*$/;
// Written into C++ string literals and a single-quoted script text as they are.
const PATH = /^\/[A-Za-z0-9._/-]*$/;

function checked(values, pattern, what) {
    for (const value of values) {
        if (typeof value !== "string" || !pattern.test(value)) {
            throw new Error(`${what} ${JSON.stringify(value)} is not plain enough to be written into code`);
        }
    }
    return values;
}

const identifier = (id) => id.replaceAll("-", "_");
const braced = (values) => (values.length === 0 ? "{}" : `{ ${values.map((value) => `"${value}"`).join(", ")} }`);
const pathArray = (name, values) =>
    `    inline constexpr std::array<std::string_view, ${values.length}> ${name} ${braced(values)};`;

const table = await import(pathToFileURL(path.resolve(process.argv[2])).href);
const routes = table.WORKSPACE_ROUTES;
const ids = checked(routes.map((route) => route.id), ID, "the workspace id");
const loginPaths = checked(table.LOGIN_PATHS, PATH, "the sign-in path");
for (const route of routes) {
    checked([...route.prefixes, ...route.exact], PATH, "the path");
}

const values = {
    KAVRION_WORKSPACE_COUNT: String(ids.length),
    KAVRION_WORKSPACE_ID_CONSTANTS: ids
        .map((id) => `inline constexpr std::string_view ${identifier(id)} = "${id}";`)
        .join("\n"),
    KAVRION_WORKSPACE_ID_LIST: ids.map((id) => `    ${identifier(id)},`).join("\n"),
    KAVRION_WORKSPACE_ROUTE_PATHS: routes
        .flatMap(({id, prefixes, exact}) => [
            pathArray(`${identifier(id)}_prefixes`, prefixes),
            pathArray(`${identifier(id)}_exact`, exact),
        ])
        .join("\n"),
    KAVRION_WORKSPACE_ROUTE_ROWS: ids
        .map((id) => {
            const name = identifier(id);
            return `    { ${name}, route_paths::${name}_prefixes, route_paths::${name}_exact },`;
        })
        .join("\n"),
    KAVRION_LOGIN_PATH_COUNT: String(loginPaths.length),
    KAVRION_LOGIN_PATH_LIST: loginPaths.map((value) => `    "${value}",`).join("\n"),
    KAVRION_WORKSPACE_ROUTES_JSON: JSON.stringify(routes.map(({id, prefixes, exact}) => ({id, prefixes, exact}))),
};
for (const id of ids) {
    values[`KAVRION_WORKSPACE_ID_${identifier(id).toUpperCase()}`] = id;
}
process.stdout.write(JSON.stringify(values));
