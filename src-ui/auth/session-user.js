// The shape of a signed-in account as the service's account reply gives it. Only the shape: an
// account counts as signed in solely through a successful account reply.

const POSITIVE_DECIMAL = /^[1-9][0-9]*$/;

export function isValidAccount(user) {
    if (user === null || typeof user !== "object" || Array.isArray(user)) {
        return false;
    }
    const { id } = user;
    if (typeof id !== "number" && !(typeof id === "string" && POSITIVE_DECIMAL.test(id))) {
        return false;
    }
    const value = Number(id);
    return Number.isSafeInteger(value) && value > 0;
}
